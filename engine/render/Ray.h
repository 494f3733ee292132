#pragma once
// A half-line: origin plus a unit direction.
#include "engine/core/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    constexpr Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.Normalized()) {}
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
