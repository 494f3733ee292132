/*
 * Checks how an animator picks states, fades between them, layers them and writes the result to
 * its object's transform. The clips mostly hold local x at a constant, so one position read tells
 * which state is playing or how far two are mixed. Tests first build a TestWorld, then an object
 * with an Animator and a controller, and move time on with world.Step or animator.Update(0). A
 * request such as CrossFadeInFixedTime or Play for a known state shows in the current state only
 * after one of those calls. The step is 0.25 s throughout, a power of two, so the sums come out
 * exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimatorController;
using engine::SceneObject;
using engine::WrapMode;
using testing_support::TestWorld;

// Builds a clip that keeps local x at one value for its whole length. The length still matters,
// because normalized time is the elapsed time divided by it, and the mode decides what the state
// info reports as looping.
std::shared_ptr<AnimationClip> Hold(float x, float length, WrapMode mode) {
    auto c = AnimationClip::Create("hold");
    c->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Constant(0, length, x));
    c->SetWrapMode(mode);
    return c;
}

// Must be created after the TestWorld, since its member initializers already create a scene
// object. The member order counts too: animator is added to object, so object has to be
// initialized first.
struct Fixture {
    SceneObject& object = SceneObject::Create("Anim");
    Animator& animator = object.AddComponent<Animator>();
    Fixture() {
        auto controller = AnimatorController::Create("c");
        // Idle is the default state because it is the first one added to layer 0. The x values 0,
        // 10 and 20 differ so that a blend of two states can't be mistaken for a third.
        controller->AddState(0, "Idle", Hold(0, 1, WrapMode::Loop));
        controller->AddState(0, "Run", Hold(10, 2, WrapMode::Loop));
        controller->AddState(0, "Crash", Hold(20, 0.5f, WrapMode::Once));
        animator.SetController(controller);
    }
    float x() const { return object.transform().localPosition().x; }
};

TEST(AnimatorTest, StartsInTheDefaultStateAndCountsPassesInNormalizedTime) {
    TestWorld world(0.25f);
    Fixture f;
    EXPECT_TRUE(f.animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(f.animator.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
    EXPECT_FALSE(f.animator.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    // Six steps make 1.5 s on a 1 s clip. Normalized time keeps the whole passes instead of
    // wrapping, so the result is 1.5 and not 0.5.
    world.Step(6);
    const auto info = f.animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.5f);
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
}

TEST(AnimatorTest, CrossFadeKeepsTheSourceCurrentUntilTheFadeEnds) {
    TestWorld world(0.25f);
    Fixture f;
    // The fade lasts two steps. After the first one the weight is 0.25 / 0.5 = 0.5, which mixes
    // Idle's 0 and Run's 10 to 5.
    f.animator.CrossFadeInFixedTime("Run", 0.5f, 0);
    EXPECT_TRUE(f.animator.GetCurrentAnimatorStateInfo(0).IsName("Idle")); // taken at the next step
    world.Step(1);
    EXPECT_TRUE(f.animator.IsInTransition(0));
    EXPECT_TRUE(f.animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(f.animator.GetNextAnimatorStateInfo(0).IsName("Run"));
    EXPECT_NEAR(f.x(), 5.0f, 1e-4f); // halfway through the fade
    world.Step(1);
    EXPECT_FALSE(f.animator.IsInTransition(0));
    EXPECT_TRUE(f.animator.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_NEAR(f.x(), 10.0f, 1e-4f);
    // Run's clock starts with the fade and not at its end: two steps give 0.5 s of a 2 s clip, so
    // 0.25.
    EXPECT_FLOAT_EQ(f.animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST(AnimatorTest, ZeroFadeWithUpdateZeroSwitchesAtOnce) {
    TestWorld world(0.25f);
    Fixture f;
    f.animator.CrossFadeInFixedTime(Animator::StringToHash("Crash"), 0, 0);
    // An update of zero seconds takes the waiting request without moving time on. That is why
    // Crash is current and its pose is already written while its normalized time is still exactly
    // 0.
    f.animator.Update(0);
    const auto info = f.animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Crash"));
    EXPECT_FALSE(info.loop);
    EXPECT_EQ(info.normalizedTime, 0.0f);
    EXPECT_NEAR(f.x(), 20.0f, 1e-4f);
    // 1 s on a clip of 0.5 s.
    world.Step(4); // a non-looping state's time runs on past its end
    EXPECT_FLOAT_EQ(f.animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f);
}

TEST(AnimatorTest, SpeedUnknownStatesAndDisableReset) {
    TestWorld world(0.25f);
    Fixture f;
    // The doubled speed turns one 0.25 s step into 0.5 s of the 1 s Idle clip.
    f.animator.SetSpeed(2);
    world.Step(1);
    EXPECT_FLOAT_EQ(f.animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // An unknown name is reported in the log when Play is called, without waiting for a step, and
    // the animator stays usable for the next Play.
    f.animator.Play("Nope");
    EXPECT_TRUE(world.log().Contains("no state with hash"));

    f.animator.Play("Run");
    world.Step(1);
    // Without the keep flag, disabling sends the animator back to its default state. Run had
    // become current in the step before, so seeing Idle here shows the reset.
    f.animator.SetEnabled(false);
    EXPECT_TRUE(f.animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    f.animator.SetKeepAnimatorStateOnDisable(true);
    f.animator.SetEnabled(true);
    f.animator.Play("Run");
    // Run has to be current before the animator is disabled. If the request were still waiting,
    // the last check would say nothing about the kept state.
    f.animator.Update(0);
    f.animator.SetEnabled(false);
    EXPECT_TRUE(f.animator.GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

// Animators without a controller are skipped by a flag the walk keeps; taking the controller
// away and giving it back must stop and resume the stepping.
TEST(AnimatorTest, StepsOnlyWhileItHasAController) {
    TestWorld world(0.25f);
    Fixture f;
    // Taken before the controller is removed, so that the very same one can be given back later.
    const auto controller = f.animator.controller();
    world.Step(1);
    f.animator.SetController(nullptr);
    world.Step(2);
    f.animator.SetController(controller); // back to the default state at 0
    // Just these three steps count: 3 x 0.25 = 0.75. Time carried over from the first step would
    // give 1.0, and the two steps without a controller would add more.
    world.Step(3);
    EXPECT_FLOAT_EQ(f.animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
}

// A layer is laid over the one below by its weight: 0 x 0.75 + 8 x 0.25 = 2 at first, then the
// full 8 once the weight is 1. Both states write the same property, otherwise there would be
// nothing to override.
TEST(AnimatorTest, SecondLayerOverridesByItsWeight) {
    TestWorld world(0.25f);
    auto& object = SceneObject::Create("Anim");
    auto& animator = object.AddComponent<Animator>();
    auto controller = AnimatorController::Create("c");
    controller->AddState(0, "Base", Hold(0, 1, WrapMode::Loop));
    // AddLayer returns the index that AddState needs. The layer made by default is 0, so this one
    // is 1, the index passed to SetLayerWeight below.
    const int upper = controller->AddLayer("Upper", 0.25f);
    controller->AddState(upper, "Wave", Hold(8, 1, WrapMode::Loop));
    animator.SetController(controller);
    world.Step(1);
    EXPECT_NEAR(object.transform().localPosition().x, 2.0f, 1e-4f);
    animator.SetLayerWeight(1, 1);
    world.Step(1);
    EXPECT_NEAR(object.transform().localPosition().x, 8.0f, 1e-4f);
}

TEST(AnimatorTest, RootMotionMovesByTheCurveChange) {
    TestWorld world(0.25f);
    auto& object = SceneObject::Create("Walker");
    // Starts away from the origin on x, an axis the clip has no curve for. Root motion has to
    // leave that 100 exactly as it is.
    object.transform().SetLocalPosition({100, 0, 0});
    auto& animator = object.AddComponent<Animator>();
    auto walk = AnimationClip::Create("walk");
    // The curve rises from 0 to 2 within one second, so a 0.25 s step is worth 0.5 on z.
    walk->SetCurve("", AnimatedProperty::LocalPositionZ, AnimationCurve::Linear(0, 0, 1, 2));
    auto controller = AnimatorController::Create("c");
    controller->AddState(0, "Walk", walk);
    animator.SetController(controller);
    animator.SetApplyRootMotion(true);
    world.Step(2);
    // The first step only takes the curve's starting point; the second moves by 0.25 s of it.
    EXPECT_NEAR(object.transform().localPosition().z, 0.5f, 1e-4f);
    EXPECT_EQ(object.transform().localPosition().x, 100.0f);
}

} // namespace
