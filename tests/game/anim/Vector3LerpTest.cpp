/*
 * Checks a Vector3 interpolation that treats x, y and z separately, each with its own curve or
 * none. Start takes either one curve for the whole vector or a CurveData with a curve per axis. As
 * with FloatLerp, the frame length comes from the global engine time, and an Update shows the time
 * elapsed before its frame.
 */
#include "game/anim/Vector3Lerp.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Time.h"

using convoy::FloatLerp;
using convoy::Vector3Lerp;
using engine::AnimationCurve;
using engine::Vector3;

namespace {

class Vector3LerpTest : public ::testing::Test {
protected:
    void SetDeltaTime(float dt) { engine::Time::Mutable().deltaTime = dt; }
    // Puts the global delta time back so that later tests do not inherit it.
    void TearDown() override { engine::Time::Reset(); }
};

void ExpectVector(const Vector3& actual, const Vector3& expected, int update) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << "update " << update;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << "update " << update;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << "update " << update;
}

TEST_F(Vector3LerpTest, IsZeroIsDecidedPerAxis) {
    SetDeltaTime(0.5f);
    Vector3Lerp lerp;
    // x and z start and end on 0, so the last argument gives them the raw curve. y moves from 2 to
    // 4 and keeps the gain, such as 0.5 x 2 = 1 on the first Update.
    lerp.Start(Vector3(0, 2, 0), Vector3(0, 4, 0), 1.0f, AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.5f), true);
    ASSERT_EQ(lerp.Curve()->X, lerp.Curve()->Y); // the curve form shares one axis curve
    // x and z: the raw curve; y: gain x linear value (2, 3, 4, then the end value 4).
    const Vector3 expected[] = {{0.5f, 1.0f, 0.5f}, {1.0f, 3.0f, 1.0f}, {1.5f, 6.0f, 1.5f}, {1.5f, 6.0f, 1.5f}};
    for (int i = 0; i < 4; ++i) {
        lerp.Update();
        ExpectVector(lerp.Value(), expected[i], i + 1);
    }
    EXPECT_FALSE(lerp.IsLerp());
    EXPECT_EQ(lerp.Progress(), 1.0f);
}

TEST_F(Vector3LerpTest, SeparateAxisCurvesAndNoCurve) {
    SetDeltaTime(0.4f);
    auto curves = std::make_shared<Vector3Lerp::CurveData>();
    EXPECT_NE(curves->X, curves->Y); // a new set holds three separate curves
    curves->X->Value = AnimationCurve::Constant(0.0f, 1.0f, 2.0f);
    curves->Y->Value = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    curves->Z->Value = AnimationCurve::Constant(0.0f, 1.0f, 0.5f);

    Vector3Lerp withCurves, plain;
    withCurves.Start(Vector3::zero, Vector3(10, 10, 10), 1.0f, curves);
    plain.Start(Vector3(1, 2, 3), Vector3(-1, 6, 3), 1.0f, nullptr);
    // The second Update shows 0.4 s: 10 x 0.4 = 4 times the gains 2, 1 and 0.5, and 1 + (-2) x 0.4
    // = 0.2 for the plain x.
    for (int i = 0; i < 2; ++i) {
        withCurves.Update();
        plain.Update();
    }
    ExpectVector(withCurves.Value(), {8.0f, 4.0f, 2.0f}, 2);
    ExpectVector(plain.Value(), {0.2f, 3.6f, 3.0f}, 2);
    while (plain.IsLerp()) plain.Update();
    EXPECT_TRUE(plain.Value().Exact(Vector3(-1, 6, 3)));
}

TEST_F(Vector3LerpTest, ZeroChangeTimeJumpsToTheEnd) {
    SetDeltaTime(0.4f);
    Vector3Lerp lerp;
    // The curve's 0.5 must not reach the result, which is the end value itself, and Progress keeps
    // its initial 0.
    lerp.Start(Vector3::zero, Vector3(1, 2, 3), 0.0f, AnimationCurve::Constant(0.0f, 1.0f, 0.5f), false);
    EXPECT_TRUE(lerp.Value().Exact(Vector3::zero));
    lerp.Update();
    EXPECT_TRUE(lerp.Value().Exact(Vector3(1, 2, 3)));
    EXPECT_FALSE(lerp.IsLerp());
    EXPECT_EQ(lerp.Progress(), 0.0f);
}

TEST_F(Vector3LerpTest, MissingAxisCurveRunsThatAxisWithoutGain) {
    SetDeltaTime(0.5f);
    auto curves = std::make_shared<Vector3Lerp::CurveData>();
    curves->X->Value = AnimationCurve::Constant(0.0f, 1.0f, 2.0f);
    // A null axis curve means no gain, so y is 4 x 0.5 = 2. z keeps its default curve, a gain of
    // 0, and stays at 0.
    curves->Y = nullptr;
    Vector3Lerp lerp;
    lerp.Start(Vector3::zero, Vector3(4, 4, 4), 1.0f, curves);
    lerp.Update();
    lerp.Update();
    ExpectVector(lerp.Value(), {4.0f, 2.0f, 0.0f}, 2);
}

} // namespace
