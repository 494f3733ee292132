#pragma once
#include <vector>

#include "engine/core/Vector3.h"

namespace convoy {

class NumExtension {
public:
    // Splits `num` into near-equal integer shares that sum to it; the remainder goes to the last
    // elements. An empty list is left alone.
    static void Split(int num, std::vector<int>& divideList);

    // Into [-180, 180).
    static float GetNormalizedAngle180(float angle);
    static engine::Vector3 GetNormalizedAngle180(const engine::Vector3& angle);
};

} // namespace convoy
