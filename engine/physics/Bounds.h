#pragma once
// An axis-aligned box in world space, as centre and half size.
#include "engine/core/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents; // half the size on each axis

    constexpr Bounds() = default;
    // Centre and full size, as editors show it.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
    static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Points on the surface count as inside.
    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Touching faces count as intersecting.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // The point itself when inside, else the nearest point on the surface.
    constexpr Vector3 ClosestPoint(const Vector3& p) const {
        return Vector3::Min(Vector3::Max(p, min()), max());
    }
    constexpr float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

    constexpr void Encapsulate(const Vector3& p) {
        SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
    }
    constexpr void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
    }
    // Grows the size (not the extents) by amount on every axis.
    constexpr void Expand(float amount) { extents = extents + Vector3{amount, amount, amount} * 0.5f; }
};

} // namespace engine
