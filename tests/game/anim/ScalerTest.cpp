/*
 * Checks a component that scales its object by a factor applied to a captured base scale. The
 * fixture sets a base of 2 and wires the curve before the object becomes active, so an expected
 * scale is 2 times the factor until the base is captured again. A timed scaling then runs frame by
 * frame, shaped by the curve.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "game/anim/Scaler.h"
#include "support/TestWorld.h"

namespace {

using convoy::Scaler;
using engine::AnimationCurve;
using testing_support::TestWorld;

struct Fixture {
    engine::SceneObject& object = engine::SceneObject::Create("Label");
    Scaler* scaler = nullptr;
    explicit Fixture(AnimationCurve curve, float defaultMagnification = 1) {
        object.SetActive(false);
        object.transform().SetLocalScale({2, 2, 2});
        scaler = &object.AddComponent<Scaler>();
        scaler->SetCurve(std::move(curve));
        scaler->SetDefaultMagnification(defaultMagnification);
        object.SetActive(true);
    }
    float sx() const { return object.transform().localScale().x; }
};

TEST(ScalerTest, CreationAppliesTheRestingFactorToTheCapturedScale) {
    TestWorld world(0.25f);
    Fixture f(AnimationCurve::Constant(0, 1, 1), 1.5f);
    EXPECT_FLOAT_EQ(f.sx(), 3.0f);
    EXPECT_FLOAT_EQ(f.scaler->DefaultScale().x, 2.0f);
    f.scaler->SetScale(2);
    f.scaler->ResetScale();
    EXPECT_FLOAT_EQ(f.sx(), 3.0f);
}

TEST(ScalerTest, ScalingEndsOnTargetTimesTheCurvesEndValue) {
    struct Case {
        float curveEnd, finalScale;
    };
    // Base 2 x target 2 x the curve's end value: 4 with 1, and 2 with 0.5.
    for (const Case c : {Case{1, 4}, Case{0.5f, 2}}) {
        TestWorld world(0.25f);
        Fixture f(AnimationCurve::Linear(0, 1, 1, c.curveEnd));
        f.scaler->StartScaleing(2, 1);
        EXPECT_TRUE(f.scaler->IsScaling());
        EXPECT_TRUE(world.StepUntil([&] { return !f.scaler->IsScaling(); }, 20));
        EXPECT_FLOAT_EQ(f.sx(), c.finalScale) << c.curveEnd;
    }
}

TEST(ScalerTest, SetScaleStopsARunningScalingAndRestartsGoOnFromTheCurrentFactor) {
    TestWorld world(0.25f);
    Fixture f(AnimationCurve::Constant(0, 1, 1));
    f.scaler->StartScaleing(3, 1);
    world.Step(3); // factors 1, 1.5, 2
    EXPECT_FLOAT_EQ(f.scaler->Magnification(), 2.0f);
    // The new glide starts from the current factor 2, not from the resting 1, so the scale does
    // not jump.
    f.scaler->StartScaleing(0, 1);
    world.Step(1);
    EXPECT_FLOAT_EQ(f.scaler->Magnification(), 2.0f); // the first step of a glide is its start

    f.scaler->SetScale(2);
    // The running scaling ends on the next step, not inside SetScale, so the flag is still up
    // here.
    EXPECT_TRUE(f.scaler->IsScaling());
    world.Step(1);
    EXPECT_FALSE(f.scaler->IsScaling());
    EXPECT_FLOAT_EQ(f.sx(), 4.0f);

    f.object.transform().SetLocalScale({1, 1, 1});
    // Makes 1 the new base, so factor 3 gives 3 instead of 6.
    f.scaler->SetCurrentScaleDefault();
    f.scaler->SetScale(3);
    EXPECT_FLOAT_EQ(f.sx(), 3.0f);
}

} // namespace
