/*
 * Tests AnimController, which plays enum-valued states on an Animator and tracks which one is
 * current. TestWorld is given frames of 0.25 seconds, so the one-second clips advance by a quarter
 * of their length per frame and the half-second clip by half. The tests first call world.Step() to
 * move the animator and then ctrl->Update() to let the controller react to the new time. Swapping
 * the two would make the controller see each time one step late.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/anim/AnimController.h"
#include "support/TestWorld.h"

namespace {

using convoy::AnimController;
using convoy::InsetActionData;
using engine::AnimationClip;
using engine::Animator;
using engine::WrapMode;
using testing_support::TestWorld;

// None and Unnamed have no entry in kNames. None is the value for nothing playing, while Unnamed
// lets a test ask for a state that has no animator name.
enum class State { None, Loop, Once, Other, Unnamed };

const std::map<State, std::string> kNames = {{State::Loop, "Loop"}, {State::Once, "Once"}, {State::Other, "Other"}};

// The curve takes the x scale from 1 to 2 over `length` seconds, which gives the clip its
// duration. The scale values themselves are not checked.
std::shared_ptr<AnimationClip> Clip(float length, WrapMode mode) {
    auto clip = AnimationClip::Create("c");
    clip->SetCurve("", engine::AnimatedProperty::LocalScaleX, engine::AnimationCurve::Linear(0, 1, length, 2));
    clip->SetWrapMode(mode);
    return clip;
}

// Member order matters: animator is created from object, and both exist before the constructor
// body builds the states. The fixture owns ctrl and deletes it. Tests declare the world first, so
// the fixture is destroyed while the world still exists.
struct Fixture {
    engine::SceneObject& object = engine::SceneObject::Create("Character");
    Animator& animator = object.AddComponent<Animator>();
    AnimController<State>* ctrl = nullptr;
    Fixture() {
        auto controller = engine::AnimatorController::Create("c");
        // The first state added is where the animator starts. It has no clip.
        controller->AddState(0, "Entry", nullptr);
        controller->AddState(0, "Loop", Clip(1, WrapMode::Loop));
        controller->AddState(0, "Once", Clip(0.5f, WrapMode::Once));
        controller->AddState(0, "Other", Clip(1, WrapMode::Loop));
        animator.SetController(controller);
        ctrl = new AnimController<State>(&animator, State::None, kNames, 0, true);
    }
    ~Fixture() { delete ctrl; }
};

TEST(AnimControllerTest, ConstructionHashesNamesAndSetsTheAnimatorOption) {
    TestWorld world(0.25f);
    Fixture f;
    EXPECT_TRUE(f.animator.keepAnimatorStateOnDisable());
    EXPECT_EQ(f.ctrl->STATE_HASH_NAME_LIST.at(State::Once), Animator::StringToHash("Once"));
    EXPECT_EQ(f.ctrl->CurrentState(), State::None);
    EXPECT_EQ(f.ctrl->GetCurrentAnimationState(), State::None); // "Entry" has no enum value
}

TEST(AnimControllerTest, ZeroFadeIsCurrentAtOnceAndANonLoopingStateEndsToNone) {
    TestWorld world(0.25f);
    Fixture f;
    int ends = 0;
    // No fade is given, so the state is current before any frame has run.
    f.ctrl->Play(State::Once, [&] { ++ends; });
    EXPECT_EQ(f.ctrl->CurrentState(), State::Once);
    EXPECT_FALSE(f.ctrl->IsFixedTransitionDurationWaiting());
    EXPECT_EQ(f.ctrl->GetCurrentAnimationState(), State::Once);
    world.Step(1);
    f.ctrl->Update();
    // One frame is 0.25 s of a 0.5 s clip, so a reading of 0.5 means that CurrentTime counts in
    // clip lengths and not in seconds.
    EXPECT_FLOAT_EQ(f.ctrl->CurrentTime(), 0.5f);
    EXPECT_EQ(ends, 0);
    // The second frame reaches normalized time 1: the state ends, calls back and leaves None as
    // current. The third update then has nothing to report, so ends stays at 1.
    world.Step(1);
    f.ctrl->Update();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(f.ctrl->CurrentState(), State::None);
    EXPECT_EQ(f.ctrl->NextState(), State::None);
    world.Step(1);
    f.ctrl->Update();
    EXPECT_EQ(ends, 1);
}

TEST(AnimControllerTest, LoopingStateRunsInsetActionsAndCallsBackEachPass) {
    TestWorld world(0.25f);
    Fixture f;
    int ends = 0, actions = 0;
    auto insets = std::make_shared<std::vector<InsetActionData>>();
    // The action is due halfway through a pass, which the second frame hits exactly.
    insets->emplace_back([&] { ++actions; }, 0.5f);
    f.ctrl->Play(State::Loop, [&] { ++ends; }, false, false, 0, false, false, 1, insets);
    world.Step(1);
    f.ctrl->Update();
    EXPECT_EQ(actions, 0);
    world.Step(1);
    f.ctrl->Update(); // normalized time 0.5
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE((*insets)[0].Invoked());
    world.Step(2);
    f.ctrl->Update(); // normalized time 1: the end of the first pass
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(actions, 1);
    // The end time moves on by one pass, from 1 to 2, and the inset action is armed again. Four
    // more frames reach 2 and give the second callback.
    EXPECT_FLOAT_EQ(f.ctrl->AnimationNormalizedEndTime(), 2.0f);
    EXPECT_FALSE((*insets)[0].Invoked());
    EXPECT_EQ(f.ctrl->CurrentState(), State::Loop);
    world.Step(4);
    f.ctrl->Update();
    EXPECT_EQ(ends, 2);
}

TEST(AnimControllerTest, CrossFadeSettlesOneFadeLengthAfterTheAnimatorEnteredTheState) {
    TestWorld world(0.25f);
    Fixture f;
    f.ctrl->Play(State::Loop);
    f.ctrl->Play(State::Other, {}, false, false, 0.5f);
    EXPECT_TRUE(f.ctrl->IsFixedTransitionDurationWaiting());
    // Until the fade settles, the state being left is still reported as current.
    EXPECT_EQ(f.ctrl->CurrentState(), State::Loop);
    int frames = 0;
    // The limit of 20 frames makes a fade that does not settle fail on the count below instead of
    // hanging the test.
    while (f.ctrl->CurrentState() != State::Other && frames < 20) {
        world.Step(1);
        f.ctrl->Update();
        ++frames;
    }
    // Two frames of fade until the animator is in the state, then half a second counted.
    EXPECT_EQ(frames, 4);
    EXPECT_FALSE(f.ctrl->IsFixedTransitionDurationWaiting());

    f.ctrl->Play(State::Other, {}, false, false, 0.5f); // current: ignored
    // Had the call above been accepted, this step would leave the animator in a transition.
    world.Step(1);
    EXPECT_FALSE(f.animator.IsInTransition(0));
    f.ctrl->Play(State::Other, {}, true, false, 0.5f); // forced: fades again
    world.Step(1);
    EXPECT_TRUE(f.animator.IsInTransition(0));
    EXPECT_TRUE(f.ctrl->IsFixedTransitionDurationWaiting());
}

TEST(AnimControllerTest, PlayIsIgnoredOnAnInactiveObjectAndUnnamedStatesStillSettle) {
    TestWorld world(0.25f);
    Fixture f;
    f.object.SetActive(false);
    f.ctrl->Play(State::Loop);
    EXPECT_EQ(f.ctrl->CurrentState(), State::None);
    f.object.SetActive(true);

    // Leaves a fade to Loop pending, so that the next call has something to settle.
    f.ctrl->Play(State::Loop, {}, false, false, 0.5f);
    f.ctrl->Play(State::Unnamed, {}, false, true); // no name: only the immediate step runs
    // The immediate step completes the pending fade, which makes Loop current and ends the wait.
    // Unnamed itself does not become current.
    EXPECT_EQ(f.ctrl->CurrentState(), State::Loop);
    EXPECT_FALSE(f.ctrl->IsFixedTransitionDurationWaiting());

    f.ctrl->SetWeight(0.25f);
    EXPECT_EQ(f.animator.GetLayerWeight(0), 0.25f);
    f.ctrl->Play(State::Other, {}, false, true, 0, false, true);
    // The speed is picked from a range, so the test checks the bounds and not an exact value.
    EXPECT_GE(f.animator.speed(), AnimController<State>::ANIM_SPEED_RAND_RANGE_MIN);
    EXPECT_LE(f.animator.speed(), AnimController<State>::ANIM_SPEED_RAND_RANGE_MAX);
}

} // namespace
