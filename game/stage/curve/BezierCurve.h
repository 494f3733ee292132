#pragma once
#include "engine/core/Vector3.h"

namespace convoy {

// One cubic segment: start, first control, second control, end.
class BezierCurve {
public:
    BezierCurve(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                const engine::Vector3& p3)
        : P0(p0), P1(p1), P2(p2), P3(p3) {}

    engine::Vector3 P0;
    engine::Vector3 P1;
    engine::Vector3 P2;
    engine::Vector3 P3;
};

} // namespace convoy
