/*
 * Shares an integer out over a list and wraps angles into a half-open range around zero, without
 * keeping any state.
 */
#include "game/anim/NumExtension.h"

#include <cmath>

namespace convoy {

void NumExtension::Split(int num, std::vector<int>& divideList) {
    if (divideList.empty()) return;
    const int n = static_cast<int>(divideList.size());
    const int share = num / n;
    for (int& element : divideList) element = share;
    // |n * share| <= |num|, so this cannot overflow.
    int sum = n * share;
    // Division truncates toward zero, so a negative num leaves sum too high: -11 over 3 gives -3
    // each, then -3, -4, -4.
    for (int i = n - 1; num < sum; --i) {
        --divideList[static_cast<std::size_t>(i)];
        --sum;
    }
    for (int i = n - 1; sum < num; --i) {
        ++divideList[static_cast<std::size_t>(i)];
        ++sum;
    }
}

float NumExtension::GetNormalizedAngle180(float angle) {
    float r = std::fmod(angle + 180.0f, 360.0f) - 180.0f;
    // fmod keeps the sign of its input: -270 gives -90 - 180 = -270 here, and adding 360 makes it
    // 90.
    if (r < -180.0f) r += 360.0f;
    return r;
}

engine::Vector3 NumExtension::GetNormalizedAngle180(const engine::Vector3& angle) {
    return {GetNormalizedAngle180(angle.x), GetNormalizedAngle180(angle.y), GetNormalizedAngle180(angle.z)};
}

} // namespace convoy
