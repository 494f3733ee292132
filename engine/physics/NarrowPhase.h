#pragma once
// Exact overlap tests between two placed shapes, with the push that separates them.
#include "engine/physics/WorldShape.h"

namespace engine {

struct Manifold {
    Vector3 normal = Vector3::up; // unit, from the first shape towards the second
    float depth = 0;              // how far the second must move along normal to separate; >= 0
    Vector3 point;                // a point of the overlap, on or inside both shapes
};

class NarrowPhase {
public:
    // True when the shapes overlap or touch; fills the manifold.
    static bool Collide(const WorldShape& a, const WorldShape& b, Manifold& out);
};

} // namespace engine
