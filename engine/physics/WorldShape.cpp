/*
 * Builds shapes in world space and answers bounding box, closest point and ray queries on them.
 * The factories store a centre, axes and non-negative sizes, so the queries never go back to a
 * transform. A capsule is treated as a segment with a radius, which lets it share helpers with the
 * sphere. Axes and ray directions must be unit length: the projections and quadratics rely on it,
 * and the ray parameter is returned as the distance.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

namespace {

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // A capsule shrunk to a sphere has no segment length, and dividing by it would give NaN.
    if (len2 <= 1e-12f) return a;
    const float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}

bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t, Vector3& n) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float cc = m.SqrMagnitude() - r * r;
    // Outside and heading away, both roots are negative; without this test the clamp below would
    // turn them into a hit at 0.
    if (cc > 0 && b > 0) return false;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    // With the centre 5 ahead and radius 1, b = -5, cc = 24 and disc = 1, so t = 4. An origin
    // inside has a negative near root and hits at 0.
    t = std::max(0.0f, -b - std::sqrt(disc));
    n = (o + d * t - c).Normalized();
    return true;
}

// Kept out of line so that a root's pose, which needs no call, saves no registers for one.
[[gnu::noinline]] void PoseUnder(const Transform& t, const Transform& parent, Vector3& position,
                                 Quaternion& rotation, Vector3& scale) {
    position = t.position();
    rotation = t.localRotation();
    scale = t.localScale();
    for (const Transform* p = &parent; p; p = p->parent()) {
        // The ancestor goes on the left because its rotation applies after those below it. Scales
        // multiply axis by axis regardless of these rotations, so skew is not represented.
        rotation = p->localRotation() * rotation;
        scale = Vector3::Scale(scale, p->localScale());
    }
}

} // namespace

void WorldShape::PoseOf(const Transform& t, Vector3& position, Quaternion& rotation, Vector3& scale) {
    // A root's local pose is its world pose, so only parented transforms walk the chain.
    if (const Transform* parent = t.parent()) return PoseUnder(t, *parent, position, rotation, scale);
    position = t.localPosition();
    rotation = t.localRotation();
    scale = t.localScale();
}

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
    WorldShape s;
    s.type = ShapeType::Box;
    s.center = center;
    s.axis[0] = rotation * Vector3::right;
    s.axis[1] = rotation * Vector3::up;
    s.axis[2] = rotation * Vector3::forward;
    // A negative half extent would invert the ranges used by ClosestPoint and Raycast.
    s.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    return s;
}

WorldShape WorldShape::Capsule(const Vector3& center, const Vector3& direction, float radius, float height) {
    WorldShape s;
    s.type = ShapeType::Capsule;
    s.center = center;
    s.axis[0] = direction;
    s.radius = std::fabs(radius);
    // The height includes both caps: height 2 with radius 0.5 leaves 0.5, while height 0.8 clamps
    // to 0 and gives a sphere.
    s.halfSegment = std::max(0.0f, std::fabs(height) * 0.5f - s.radius);
    return s;
}

Bounds WorldShape::Aabb() const {
    switch (type) {
    case ShapeType::Sphere:
        return Bounds{center, Vector3{radius, radius, radius} * 2.0f};
    case ShapeType::Box: {
        Vector3 e;
        // Sums how far each box axis reaches along world axis j; a unit half-extent cube turned 45
        // degrees about y reaches about 1.414 on x and z.
        for (int j = 0; j < 3; ++j)
            e[j] = std::fabs(axis[0][j]) * halfExtents.x + std::fabs(axis[1][j]) * halfExtents.y +
                   std::fabs(axis[2][j]) * halfExtents.z;
        Bounds b;
        b.center = center;
        b.extents = e;
        return b;
    }
    case ShapeType::Capsule: {
        const Vector3 r{radius, radius, radius};
        const Vector3 a = SegmentStart(), b = SegmentEnd();
        return Bounds::FromMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
    }
    }
    return {};
}

Vector3 WorldShape::ClosestPoint(const Vector3& p) const {
    switch (type) {
    case ShapeType::Sphere:
    case ShapeType::Capsule: {
        const Vector3 core =
            type == ShapeType::Sphere ? center : ClosestOnSegment(SegmentStart(), SegmentEnd(), p);
        const Vector3 d = p - core;
        const float len2 = d.SqrMagnitude();
        // Points inside are their own closest point; this also keeps a point at the core out of
        // the division below.
        if (len2 <= radius * radius) return p;
        return core + d * (radius / std::sqrt(len2));
    }
    case ShapeType::Box: {
        const Vector3 d = p - center;
        Vector3 q = center;
        for (int i = 0; i < 3; ++i) {
            const float h = halfExtents[i];
            // Clamping each local coordinate moves an outside point to the surface and leaves an
            // inside one where it is.
            q += axis[i] * Mathf::Clamp(Vector3::Dot(d, axis[i]), -h, h);
        }
        return q;
    }
    }
    return p;
}

bool WorldShape::Raycast(const Vector3& o, const Vector3& d, float maxDistance, float& distance,
                         Vector3& normal) const {
    float t = 0;
    Vector3 n;
    switch (type) {
    case ShapeType::Sphere:
        if (!RaySphere(o, d, center, radius, t, n)) return false;
        break;
    case ShapeType::Box: {
        // Slabs in the box's own frame.
        const Vector3 rel = o - center;
        // Starting at 0 ignores entries behind the origin. If no slab raises it, the origin is
        // inside and the hit is at 0 with normal -d.
        float tMin = 0, tMax = Mathf::Infinity;
        int enterAxis = -1;
        float enterSign = 0;
        for (int i = 0; i < 3; ++i) {
            const float oi = Vector3::Dot(rel, axis[i]);
            const float di = Vector3::Dot(d, axis[i]);
            const float h = halfExtents[i];
            // A ray parallel to this slab never crosses its faces, so it misses or is
            // unconstrained by it.
            if (std::fabs(di) < 1e-9f) {
                if (oi < -h || oi > h) return false;
                continue;
            }
            float t1 = (-h - oi) / di, t2 = (h - oi) / di;
            // The normal faces against the ray: with h = 1, oi = -3 and di = 1, it enters the -h
            // face at t1 = 2. A swap means the +h face came first.
            float sign = -1;
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1;
            }
            if (t1 > tMin) {
                tMin = t1;
                enterAxis = i;
                enterSign = sign;
            }
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return false;
        }
        t = tMin;
        n = enterAxis < 0 ? -d : axis[enterAxis] * enterSign;
        break;
    }
    case ShapeType::Capsule: {
        const Vector3 a = SegmentStart(), b = SegmentEnd();
        if ((ClosestOnSegment(a, b, o) - o).SqrMagnitude() <= radius * radius) {
            t = 0;
            n = -d;
            break;
        }
        bool hit = false;
        float best = Mathf::Infinity;
        float tc;
        Vector3 nc;
        // Each cap is tested as a whole sphere; the nearest hit wins, so parts buried in the
        // cylinder do not show.
        if (RaySphere(o, d, a, radius, tc, nc) && tc < best) best = tc, n = nc, hit = true;
        if (RaySphere(o, d, b, radius, tc, nc) && tc < best) best = tc, n = nc, hit = true;
        // The cylinder between the caps.
        const float len = 2.0f * halfSegment;
        if (len > 1e-6f) {
            const Vector3 ax = axis[0];
            const Vector3 m = o - a;
            const float md = Vector3::Dot(m, ax), nd = Vector3::Dot(d, ax);
            // The quadratic drops motion along the axis; qa nears 0 for a ray parallel to it,
            // which can only enter through a cap.
            const float qa = 1.0f - nd * nd;
            const float qb = Vector3::Dot(m, d) - md * nd;
            const float qc = m.SqrMagnitude() - md * md - radius * radius;
            const float disc = qb * qb - qa * qc;
            if (qa > 1e-9f && disc >= 0) {
                const float tcyl = (-qb - std::sqrt(disc)) / qa;
                const float s = md + tcyl * nd;
                // The quadratic describes an endless cylinder, so s keeps only hits between the
                // segment's ends.
                if (tcyl >= 0 && s >= 0 && s <= len && tcyl < best) {
                    best = tcyl;
                    const Vector3 p = o + d * tcyl;
                    n = (p - (a + ax * s)).Normalized();
                    hit = true;
                }
            }
        }
        if (!hit) return false;
        t = best;
        break;
    }
    }
    // The outputs are written only on a hit within range, so a miss leaves the caller's values
    // untouched.
    if (t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

} // namespace engine
