/*
 * Checks that the global random stream repeats for a given seed or restored state, and that its
 * samples respect their bounds. The fixture saves the state before each test and restores it
 * afterwards, so a test may reseed freely. Range and shape checks draw thousands of samples from a
 * fixed seed, which makes any failure repeatable.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Restores the global stream so tests cannot leak state into each other.
class RandomTest : public testing::Test {
protected:
    void SetUp() override { m_Saved = Random::GetState(); }
    void TearDown() override { Random::SetState(m_Saved); }

private:
    Random::State m_Saved;
};

// Reseeds the global stream on each call, so two calls with the same seed must return equal lists.
std::vector<int> Draw(int seed, int count) {
    Random::InitState(seed);
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Random::Range(0, 1000000));
    return out;
}

} // namespace

TEST_F(RandomTest, SeedDeterminesTheSequence) {
    EXPECT_EQ(Draw(42, 64), Draw(42, 64));
    EXPECT_NE(Draw(42, 64), Draw(43, 64));

    Random::InitState(5);
    Random::value();
    // Marks a point after one draw, to show that a state captures the position in the stream and
    // not merely the seed.
    const Random::State mark = Random::GetState();
    const float first = Random::value();
    const int second = Random::Range(0, 100);
    Random::SetState(mark);
    EXPECT_EQ(Random::value(), first);
    EXPECT_EQ(Random::Range(0, 100), second);
}

TEST_F(RandomTest, IntRangeExcludesItsUpperBound) {
    Random::InitState(1);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 5000; ++i) {
        const int r = Random::Range(-2, 3);
        ASSERT_GE(r, -2);
        ASSERT_LT(r, 3);
        // Shifts -2..2 to the indices 0..4. With 5000 draws each slot expects about 1000.
        ++seen[r + 2];
    }
    for (int count : seen)
        EXPECT_GT(count, 800); // every value, roughly evenly

    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed bounds return the first argument.
    EXPECT_EQ(Random::Range(7, 3), 7);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(Random::Range(9, 10), 9);
        // The width of this range, 2^32 - 1, does not fit in an int, so computing it as int would
        // overflow.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST_F(RandomTest, FloatRangeStaysWithinInclusiveBounds) {
    Random::InitState(99);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 10000; ++i) {
        const float r = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 2.5f);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        // Unlike the int overload, reversed float bounds still sample between the two values.
        const float swapped = Random::Range(3.0f, 1.0f);
        ASSERT_GE(swapped, 1.0f);
        ASSERT_LE(swapped, 3.0f);
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    // The lowest 0.1 is 1/40 of the range, so about 250 of the 10000 draws should land there.
    EXPECT_LT(lowest, -1.4f);
    EXPECT_GT(highest, 2.4f);
    EXPECT_EQ(Random::Range(0.1f, 0.1f), 0.1f);
}

TEST_F(RandomTest, GeometricSamplesLandWhereTheySay) {
    Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(Random::insideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_LE(Random::insideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::onUnitSphere().Magnitude(), 1.0f, 1e-5f);
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        const Color c = Random::ColorHSV(0, 1, 0.5f, 1, 0.5f, 1);
        // The largest RGB channel equals the HSV value, which was requested between 0.5 and 1.
        ASSERT_GE(std::max({c.r, c.g, c.b}), 0.5f - 1e-6f);
        ASSERT_LE(std::max({c.r, c.g, c.b}), 1.0f + 1e-6f);
    }
}
