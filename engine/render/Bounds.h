/*
 * Stores a box as centre and half size and derives its corners on demand. Growing goes through the
 * corners and back, while the tests compare corner intervals axis by axis.
 */
#pragma once
// An axis-aligned box: centre and half-size.
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents; // half the size

    constexpr Bounds() = default;
    // Takes the full size and halves it, so code that already has half sizes must assign `extents`
    // directly.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    // Expects min no greater than max on each axis; otherwise the extents turn negative and the
    // containment tests fail.
    void SetMinMax(const Vector3& min, const Vector3& max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }
    // Grows to hold the point.
    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
    }
    // The amount is added to the full size: 1 moves each face out by 0.5.
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    // Points on a face count as inside.
    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Boxes that merely touch count as intersecting.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // The box that holds this box after an affine transform.
    Bounds Transformed(const Matrix4x4& m) const {
        const Vector3 c = m.MultiplyPoint3x4(center);
        Vector3 e;
        // Absolute matrix entries add up the farthest reach of the three half axes. A unit
        // half-size cube turned 45 degrees about y reaches about 1.41 in x.
        for (int row = 0; row < 3; ++row)
            e[row] = Mathf::Abs(m(row, 0)) * extents.x + Mathf::Abs(m(row, 1)) * extents.y +
                     Mathf::Abs(m(row, 2)) * extents.z;
        Bounds b;
        b.center = c;
        b.extents = e;
        return b;
    }

    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

} // namespace engine
