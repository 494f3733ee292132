#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Random.h"
#include "game/anim/RecentResults.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Far more distinct angles than kept slots: families that differ in one angle only (so that
// by pigeonhole some share a slot, and each part of the key must tell them apart), signed
// zeros that compare equal but are different inputs, and a shuffled mix asked again and
// again. Every answer is the very rotation Euler gives.
TEST(RecentResultsTest, EveryAnswerIsTheFreshResultToTheBit) {
    std::vector<Vector3> angles = {{0, 0, 0},     {-0.0f, 0, 0}, {0, -0.0f, 0},
                                   {0, 0, -0.0f}, {0, 28, 0},    {0, -28, 0}};
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < 200; ++i) {
            Vector3 d{10, -20, 30};
            d[axis] = static_cast<float>(i) * 0.37f - 37.0f;
            angles.push_back(d);
        }
    convoy::RecentResults<3, Quaternion> recent;
    auto check = [&](const Vector3& d) {
        const Quaternion got =
            recent.Get({std::bit_cast<std::uint32_t>(d.x), std::bit_cast<std::uint32_t>(d.y),
                        std::bit_cast<std::uint32_t>(d.z)},
                       [&] { return Quaternion::Euler(d); });
        const Quaternion want = Quaternion::Euler(d);
        return std::memcmp(&got, &want, sizeof got) == 0;
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const Vector3& d : angles)
            ASSERT_TRUE(check(d)) << "Euler" << d << " in pass " << pass;
    engine::Random::InitState(7);
    for (int round = 0; round < 5000; ++round) {
        const Vector3& d =
            angles[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(angles.size())))];
        ASSERT_TRUE(check(d)) << "Euler" << d << " in round " << round;
    }
}

} // namespace
