/*
 * Collide picks a test by the two shape types. Without a box, each capsule shrinks to a sphere at
 * the closest point of its core segment, so SphereSphere settles the pair. The box tests take the
 * box first; when it comes second they run with the shapes swapped, and Flip restores the normal's
 * direction from first shape to second. The manifold only has meaning when the result is true,
 * since BoxBox writes a depth while it is still looking for a separating axis.
 */
#include "engine/physics/NarrowPhase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kParallel = 1e-6f;

// Closest points of segments p1q1 and p2q2.
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                           Vector3& c1, Vector3& c2) {
    // Minimises the length of r + d1 * s - d2 * t with s and t held within 0..1. It solves for s,
    // derives t from it, and derives s again if t had to be clamped.
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    // A segment of almost no length counts as a point, which keeps a and e out of the divisions
    // below.
    if (a <= kParallel && e <= kParallel) {
        s = t = 0;
    } else if (a <= kParallel) {
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kParallel) {
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // denom is a * e times the squared sine of the angle between the segments, so
            // comparing it with a * e makes the test independent of their lengths.
            if (denom > kParallel * a * e) {
                s = Mathf::Clamp01((b * f - c * e) / denom);
                t = (b * s + f) / e;
                if (t < 0) {
                    t = 0;
                    s = Mathf::Clamp01(-c / a);
                } else if (t > 1) {
                    t = 1;
                    s = Mathf::Clamp01((b - c) / a);
                }
            } else {
                // Parallel: take the middle of the overlapping stretch, not an arbitrary end.
                const float t0 = Mathf::Clamp01(f / e), t1 = Mathf::Clamp01((f + b) / e);
                // t0 and t1 are where p1 and q1 land on the second segment. With 0..4 and 2..6 on
                // one line, t0 = 0 and t1 = 0.5, so t = 0.25 and s = 0.75: both points sit at 3,
                // the middle of the shared stretch 2..4.
                t = 0.5f * (t0 + t1);
                s = Mathf::Clamp01((b * t - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    if (len2 <= 1e-12f) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

// Any unit vector at right angles to v.
Vector3 Perpendicular(const Vector3& v) {
    // Expects a unit v. The cross product with right fades as v nears the x axis, so from 0.9 on
    // up is used instead.
    const Vector3 c =
        std::fabs(v.x) < 0.9f ? Vector3::Cross(v, Vector3::right) : Vector3::Cross(v, Vector3::up);
    const Vector3 n = c.Normalized();
    return n.SqrMagnitude() > 0 ? n : Vector3::up;
}

bool SphereSphere(const Vector3& ca, float ra, const Vector3& cb, float rb, const Vector3& fallback,
                  Manifold& m) {
    const Vector3 d = cb - ca;
    const float sum = ra + rb;
    const float dist2 = d.SqrMagnitude();
    // Comparing squares spares the root on a miss. Equality passes, so spheres that just touch
    // report a depth of 0.
    if (dist2 > sum * sum) return false;
    const float dist = std::sqrt(dist2);
    // Coinciding centres give no direction to divide out, so the caller supplies one that suits
    // its shapes.
    m.normal = dist > 1e-6f ? d / dist : fallback;
    m.depth = sum - dist;
    // Middle of the overlap: two unit spheres 1.5 apart have depth 0.5, and the point lies 0.75
    // from ca.
    m.point = ca + m.normal * (ra - m.depth * 0.5f);
    return true;
}

Vector3 BoxClosest(const WorldShape& box, const Vector3& p) {
    // Clamps p's offset along each box axis, so a point already inside comes back as itself, up to
    // rounding.
    const Vector3 d = p - box.center;
    Vector3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        const float h = box.halfExtents[i];
        q += box.axis[i] * Mathf::Clamp(Vector3::Dot(d, box.axis[i]), -h, h);
    }
    return q;
}

// Half the length of the box's shadow on l. It is a true distance only if l is a unit vector.
float BoxRadiusAlong(const WorldShape& box, const Vector3& l) {
    return box.halfExtents.x * std::fabs(Vector3::Dot(box.axis[0], l)) +
           box.halfExtents.y * std::fabs(Vector3::Dot(box.axis[1], l)) +
           box.halfExtents.z * std::fabs(Vector3::Dot(box.axis[2], l));
}

// Box first, then a sphere of radius r at c.
bool BoxSphere(const WorldShape& box, const Vector3& c, float r, Manifold& m) {
    const Vector3 d = c - box.center;
    float local[3];
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        local[i] = Vector3::Dot(d, box.axis[i]);
        if (std::fabs(local[i]) > box.halfExtents[i]) inside = false;
    }
    if (!inside) {
        const Vector3 q = BoxClosest(box, c);
        const Vector3 diff = c - q;
        const float dist2 = diff.SqrMagnitude();
        if (dist2 > r * r) return false;
        const float dist = std::sqrt(dist2);
        // A centre a hair outside falls through, because so short a diff gives no steady
        // direction; the face branch then works with a gap of about zero.
        if (dist > 1e-6f) {
            m.normal = diff / dist;
            m.depth = r - dist;
            m.point = q;
            return true;
        }
    }
    // Centre inside (or on) the box: leave through the nearest face.
    int best = 0;
    float bestGap = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        const float gap = box.halfExtents[i] - std::fabs(local[i]);
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
        }
    }
    const float sign = local[best] < 0 ? -1.0f : 1.0f;
    m.normal = box.axis[best] * sign;
    // The sphere must clear the gap to the face and then its own radius. With half extents of 1, r
    // = 0.5 and the centre at 0.8 on one axis, the gap is 0.2 and the depth 0.7, which moves the
    // centre to 1.5.
    m.depth = r + bestGap;
    m.point = c + m.normal * bestGap;
    return true;
}

// Box first, then the capsule.
bool BoxCapsule(const WorldShape& box, const WorldShape& cap, Manifold& m) {
    const Vector3 p0 = cap.SegmentStart(), p1 = cap.SegmentEnd();
    // Distance from the segment to the box is convex along the segment: golden-section search.
    auto dist2At = [&](float t) {
        const Vector3 p = Vector3::LerpUnclamped(p0, p1, t);
        return (BoxClosest(box, p) - p).SqrMagnitude();
    };
    // Each round keeps about 0.618 of the bracket and reuses one of the two samples, so the width
    // falls below 1e-5 after about 24 rounds, well before the cap of 40.
    float lo = 0, hi = 1;
    constexpr float kGolden = 0.6180339887f;
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = dist2At(x1), f2 = dist2At(x2);
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = dist2At(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = dist2At(x2);
        }
    }
    float t = 0.5f * (lo + hi);
    float best = dist2At(t);
    // The samples lie strictly between the ends, so a minimum exactly at an end cap is only
    // approached; trying both ends makes it exact.
    for (float end : {0.0f, 1.0f})
        if (const float f = dist2At(end); f < best) best = f, t = end;
    const float r = cap.radius;
    if (best > r * r) return false;
    const float dist = std::sqrt(best);
    if (dist > 1e-4f) {
        const Vector3 p = Vector3::LerpUnclamped(p0, p1, t);
        const Vector3 q = BoxClosest(box, p);
        m.normal = (p - q) / dist;
        m.depth = r - dist;
        m.point = q;
        return true;
    }
    // The core segment reaches into the box: separating axes give the shortest way out.
    const Vector3 axisDir = (p1 - p0).Normalized();
    // Three face normals and up to three cross products with the core. The rounding needs no axes
    // of its own, as r is added to the core's extent on each one.
    Vector3 axes[6];
    int count = 0;
    for (int i = 0; i < 3; ++i)
        axes[count++] = box.axis[i];
    if (axisDir.SqrMagnitude() > 0)
        for (int i = 0; i < 3; ++i) {
            // A core parallel to a box axis gives a cross product near zero, which has no usable
            // direction and is left out.
            const Vector3 c = Vector3::Cross(axisDir, box.axis[i]);
            if (c.SqrMagnitude() > 1e-6f) axes[count++] = c.Normalized();
        }
    float bestDepth = Mathf::Infinity;
    Vector3 bestNormal = Vector3::up;
    for (int k = 0; k < count; ++k) {
        const Vector3& l = axes[k];
        const float rb = BoxRadiusAlong(box, l);
        const float s0 = Vector3::Dot(p0 - box.center, l), s1 = Vector3::Dot(p1 - box.center, l);
        // With rb = 1, r = 0.5 and the core at 0.2 on l, the capsule spans -0.3 to 0.7: 1.3 along
        // +l frees it, against 1.7 along -l.
        const float cmin = std::min(s0, s1) - r, cmax = std::max(s0, s1) + r;
        const float up = rb - cmin;   // push the capsule along +l
        const float down = cmax + rb; // push it along -l
        // Face axes first and a small bias keep flat contacts from picking a cross axis.
        const float bias = k < 3 ? 0.0f : 1e-4f;
        if (up + bias < bestDepth) bestDepth = up + bias, bestNormal = l;
        if (down + bias < bestDepth) bestDepth = down + bias, bestNormal = -l;
    }
    m.normal = bestNormal;
    // A core just outside the box can give a slightly negative value, while a manifold's depth
    // must be at least 0.
    m.depth = std::max(0.0f, bestDepth);
    // The end lying least far along the normal is deepest. Nearly level ends use the middle, so a
    // capsule lying flat does not have its contact jump from end to end.
    const float e0 = Vector3::Dot(p0, bestNormal), e1 = Vector3::Dot(p1, bestNormal);
    const Vector3 deepest = std::fabs(e0 - e1) < 1e-4f ? (p0 + p1) * 0.5f : (e0 < e1 ? p0 : p1);
    m.point = BoxClosest(box, deepest - bestNormal * r);
    return true;
}

bool BoxBox(const WorldShape& a, const WorldShape& b, Manifold& m) {
    const Vector3 t = b.center - a.center;
    float bestDepth = Mathf::Infinity;
    Vector3 bestAxis = Vector3::up;
    // Returns false as soon as an axis separates the boxes, which ends the whole test. The three
    // face normals of each box and the nine edge cross products make 15 axes.
    auto test = [&](Vector3 l, bool edge) {
        if (edge) {
            const float len2 = l.SqrMagnitude();
            if (len2 < 1e-8f) return true; // parallel edges: the face axes cover it
            // Overlaps on different axes compare as distances only when the axes have unit length.
            l /= std::sqrt(len2);
        }
        const float overlap = BoxRadiusAlong(a, l) + BoxRadiusAlong(b, l) - std::fabs(Vector3::Dot(t, l));
        if (overlap < 0) return false;
        // Prefer faces unless an edge axis is clearly shallower; resting boxes stay flat.
        const float scored = edge ? overlap * 1.05f + 1e-4f : overlap;
        // Against a face overlap of 0.1, an edge overlap of 0.096 scores 0.1009 and loses, while
        // 0.09 scores 0.0946 and wins.
        if (scored < bestDepth) {
            bestDepth = scored;
            bestAxis = Vector3::Dot(t, l) < 0 ? -l : l;
            // Keeps the real overlap, not the score, as the score would push the boxes too far.
            m.depth = overlap;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axis[i], false)) return false;
    for (int i = 0; i < 3; ++i)
        if (!test(b.axis[i], false)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(Vector3::Cross(a.axis[i], b.axis[j]), true)) return false;
    m.normal = bestAxis;

    // A point of the overlap: start from the support feature of whichever box reaches into the
    // other (its face centre, edge middle or corner), then project alternately onto both.
    auto support = [](const WorldShape& box, const Vector3& dir) {
        Vector3 sum;
        int n = 0;
        float best = -Mathf::Infinity;
        Vector3 corners[8];
        float proj[8];
        // The bits of c choose the signs: c = 5 is +x, -y, +z.
        for (int c = 0; c < 8; ++c) {
            corners[c] = box.center + box.axis[0] * (c & 1 ? box.halfExtents.x : -box.halfExtents.x) +
                         box.axis[1] * (c & 2 ? box.halfExtents.y : -box.halfExtents.y) +
                         box.axis[2] * (c & 4 ? box.halfExtents.z : -box.halfExtents.z);
            proj[c] = Vector3::Dot(corners[c], dir);
            best = std::max(best, proj[c]);
        }
        // Corners this close to the furthest are averaged: four give a face centre, two an edge
        // middle, one the corner itself. The slack grows with the box, so a slight tilt still
        // counts as flat.
        const float tol = 1e-4f + 1e-3f * (box.halfExtents.x + box.halfExtents.y + box.halfExtents.z);
        for (int c = 0; c < 8; ++c)
            if (proj[c] >= best - tol) sum += corners[c], ++n;
        return sum / static_cast<float>(n);
    };
    const Vector3 supB = support(b, -m.normal), supA = support(a, m.normal);
    // Zero when the support point already lies in the other box. A small box on a wide floor thus
    // uses its own face centre, not the floor's, which may be far away.
    const float errB = (BoxClosest(a, supB) - supB).SqrMagnitude();
    const float errA = (BoxClosest(b, supA) - supA).SqrMagnitude();
    Vector3 p = errB <= errA ? supB : supA;
    // A point in both boxes stays put. Projecting onto b last leaves the result in b even if the
    // rounds have not fully converged.
    for (int i = 0; i < 3; ++i)
        p = BoxClosest(b, BoxClosest(a, p));
    m.point = p;
    return true;
}

// Depth and point read the same from either side, so only the normal turns.
void Flip(Manifold& m) {
    m.normal = -m.normal;
}

} // namespace

bool NarrowPhase::Collide(const WorldShape& a, const WorldShape& b, Manifold& m) {
    using T = ShapeType;
    switch (a.type) {
    case T::Sphere:
        switch (b.type) {
        case T::Sphere:
            return SphereSphere(a.center, a.radius, b.center, b.radius, Vector3::up, m);
        case T::Capsule: {
            const Vector3 q = ClosestOnSegment(b.SegmentStart(), b.SegmentEnd(), a.center);
            // A centre on the core has no direction of its own, so the fallback leads out
            // sideways, across the capsule.
            return SphereSphere(a.center, a.radius, q, b.radius, Perpendicular(b.axis[0]), m);
        }
        case T::Box:
            if (!BoxSphere(b, a.center, a.radius, m)) return false;
            Flip(m);
            return true;
        }
        break;
    case T::Capsule:
        switch (b.type) {
        case T::Sphere: {
            const Vector3 q = ClosestOnSegment(a.SegmentStart(), a.SegmentEnd(), b.center);
            return SphereSphere(q, a.radius, b.center, b.radius, Perpendicular(a.axis[0]), m);
        }
        case T::Capsule: {
            Vector3 ca, cb;
            ClosestSegmentSegment(a.SegmentStart(), a.SegmentEnd(), b.SegmentStart(), b.SegmentEnd(), ca, cb);
            // Cores that cross separate fastest at right angles to both. Parallel cores give a
            // zero cross product, and any direction across the first one serves.
            Vector3 fallback = Vector3::Cross(a.axis[0], b.axis[0]).Normalized();
            if (fallback.SqrMagnitude() == 0) fallback = Perpendicular(a.axis[0]);
            return SphereSphere(ca, a.radius, cb, b.radius, fallback, m);
        }
        case T::Box:
            if (!BoxCapsule(b, a, m)) return false;
            Flip(m);
            return true;
        }
        break;
    case T::Box:
        switch (b.type) {
        case T::Sphere:
            return BoxSphere(a, b.center, b.radius, m);
        case T::Capsule:
            return BoxCapsule(a, b, m);
        case T::Box:
            return BoxBox(a, b, m);
        }
        break;
    }
    return false;
}

} // namespace engine
