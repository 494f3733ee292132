/*
 * Plays graphs of clips and mixers in a world with a fixed frame time and checks node times, the
 * pose written to the target and the events reported. A frame passes its time from each output
 * down through the connected nodes, scaled by their speeds, and the result goes to the output's
 * animator. Most clips move local X at one unit a second, so the position shows which clip time
 * was sampled. Frame time and the log are shared through the world, so every test makes its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationGraph.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationGraph;
using engine::Animator;
using engine::SceneObject;
using engine::WrapMode;
using testing_support::TestWorld;

// Collects the handled events, with names and at filled in step so that the same index describes
// one event. Returning false for Unknown leaves that event unhandled, which the graph logs.
struct Recorder : engine::Behaviour, engine::IAnimationEventReceiver {
    std::vector<std::string> names;
    std::vector<float> at;
    bool OnAnimationEvent(const engine::AnimationEvent& e) override {
        if (e.functionName == "Unknown") return false;
        names.push_back(e.functionName);
        at.push_back(engine::Time::time());
        return true;
    }
};

// X equals the clip's time from 0 to length, so a test can read the sampled time straight from the
// target's position.
std::shared_ptr<AnimationClip> MoveClip(float length, WrapMode mode = WrapMode::Once) {
    auto clip = AnimationClip::Create("move");
    clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, length, length));
    clip->SetWrapMode(mode);
    return clip;
}

// The members are initialised in this order, and both components need the object first. The
// recorder sits on the animator's own object because events are delivered there.
struct Rig {
    SceneObject& object = SceneObject::Create("Animated");
    Animator& animator = object.AddComponent<Animator>();
    Recorder& recorder = object.AddComponent<Recorder>();
};

TEST(AnimationGraphTest, PlayingGraphAdvancesByFrameTimeAndReportsDone) {
    TestWorld world(0.25f);
    Rig rig;
    AnimationGraph graph("g");
    auto& clip = graph.CreateClipPlayable(MoveClip(1.0f));
    graph.CreateOutput("output", &rig.animator).SetSourcePlayable(&clip);

    world.Step(2); // not playing yet
    EXPECT_EQ(clip.GetTime(), 0.0);
    graph.Play();
    // Two frames of 0.25 s bring both the clip time and X to 0.5.
    world.Step(2);
    EXPECT_DOUBLE_EQ(clip.GetTime(), 0.5);
    EXPECT_NEAR(rig.object.transform().localPosition().x, 0.5f, 1e-5f);
    EXPECT_FALSE(graph.IsDone());

    // Stop freezes the time but does not rewind it. The next Play goes on from 0.5, and at speed 2
    // one frame adds 0.5 and reaches the end.
    graph.Stop();
    world.Step(3);
    EXPECT_DOUBLE_EQ(clip.GetTime(), 0.5);

    graph.Play();
    clip.SetSpeed(2);
    world.Step(1);
    EXPECT_DOUBLE_EQ(clip.GetTime(), 1.0);
    EXPECT_TRUE(graph.IsDone());
    world.Step(1);
    EXPECT_NEAR(rig.object.transform().localPosition().x, 1.0f, 1e-5f); // the last frame holds

    // Looping clips never finish.
    auto& loop = graph.CreateClipPlayable(MoveClip(1.0f, WrapMode::Loop));
    // The output now leads to the looping clip only, so the finished one no longer counts. Eight
    // frames are 2 s, two whole passes, and the graph is still not done.
    graph.GetOutput(0)->SetSourcePlayable(&loop);
    world.Step(8);
    EXPECT_FALSE(graph.IsDone());
}

// The frame walk skips graphs by a flag kept beside its list; destroying a graph shifts the
// later ones down, and their flags must move with them.
TEST(AnimationGraphTest, PlayAndStopStillSteerTheRightGraphAfterAnEarlierOneIsDestroyed) {
    TestWorld world(0.25f);
    Rig rig;
    // Created first, so it stands ahead of the other two in the list. Destroying it later moves
    // both of them down one place.
    auto first = std::make_unique<AnimationGraph>("first");
    first->Play();
    AnimationGraph second("second"), third("third");
    auto& a = second.CreateClipPlayable(MoveClip(4.0f));
    auto& b = third.CreateClipPlayable(MoveClip(4.0f));
    second.CreateOutput("output", &rig.animator).SetSourcePlayable(&a);
    third.CreateOutput("output", nullptr).SetSourcePlayable(&b);
    third.Play();
    // Only the third graph has a clip to advance here, which takes b to 0.25.
    world.Step(1);
    first.reset();
    // Both flags change after the shift. If they were still looked up at the old places, the wrong
    // graph would run: a has to gain two frames while b stays at 0.25.
    second.Play();
    third.Stop();
    world.Step(2);
    EXPECT_DOUBLE_EQ(a.GetTime(), 0.5);
    EXPECT_DOUBLE_EQ(b.GetTime(), 0.25);
    EXPECT_NEAR(rig.object.transform().localPosition().x, 0.5f, 1e-5f);
    AnimationGraph fourth("fourth"); // joins after the compaction
    auto& c = fourth.CreateClipPlayable(MoveClip(4.0f));
    fourth.CreateOutput("output", nullptr).SetSourcePlayable(&c);
    fourth.Play();
    second.Destroy(); // stops it
    world.Step(1);
    EXPECT_DOUBLE_EQ(c.GetTime(), 0.25);
    EXPECT_FALSE(second.IsPlaying());
}

TEST(AnimationGraphTest, NodeTimesCompoundPausedNodesHoldTheirSubtreeAndSharedNodesStepOnce) {
    TestWorld world(0.25f);
    AnimationGraph graph("g");
    auto& top = graph.CreateMixer(3);
    auto& slow = graph.CreateClipPlayable(MoveClip(9.0f));
    auto& held = graph.CreateMixer(1);
    auto& below = graph.CreateClipPlayable(MoveClip(9.0f));
    auto& shared = graph.CreateClipPlayable(MoveClip(9.0f));
    ASSERT_TRUE(graph.Connect(slow, top, 0, 1));
    ASSERT_TRUE(graph.Connect(held, top, 1, 1));
    // The clip hangs below the held mixer, so pausing that mixer must stop it too, though the clip
    // itself is not paused.
    ASSERT_TRUE(graph.Connect(below, held, 0, 1));
    ASSERT_TRUE(graph.Connect(shared, top, 2, 1));
    graph.CreateOutput("all", nullptr).SetSourcePlayable(&top);
    graph.CreateOutput("shared", nullptr).SetSourcePlayable(&shared); // reached twice a step
    top.SetSpeed(2);
    slow.SetSpeed(0.5f);
    held.Pause();
    graph.Play();
    // The frame of 0.25 s doubles to 0.5 at the top. The slow clip halves that to 0.25, and the
    // held mixer and the clip below it get nothing. The shared clip gets the top's 0.5 once;
    // stepping it again for its own output would make it 0.75.
    world.Step(1);
    EXPECT_DOUBLE_EQ(top.GetTime(), 0.5);
    EXPECT_DOUBLE_EQ(slow.GetTime(), 0.25);
    EXPECT_DOUBLE_EQ(held.GetTime(), 0.0);
    EXPECT_DOUBLE_EQ(below.GetTime(), 0.0);
    EXPECT_DOUBLE_EQ(shared.GetTime(), 0.5);
    // After the evaluation the previous time has caught up with the current one, so the next step
    // looks for events from here on.
    EXPECT_DOUBLE_EQ(shared.GetPreviousTime(), 0.5); // the step's evaluation is done

    // Empties input 0 without moving the others up. The slow clip is no longer reached from an
    // output, so its time stands still.
    graph.Disconnect(top, 0);
    held.Play();
    world.Step(1);
    EXPECT_DOUBLE_EQ(slow.GetTime(), 0.25);
    // With its mixer playing again, the clip gets the doubled step, 0.5, for the first time.
    EXPECT_DOUBLE_EQ(below.GetTime(), 0.5);
    EXPECT_EQ(top.GetInput(0), nullptr);
    EXPECT_EQ(top.GetInput(1), &held);

    // A graph emptied by Destroy builds and plays new nodes from scratch, many of them too.
    graph.Destroy();
    auto& many = graph.CreateMixer(32);
    std::vector<engine::AnimationPlayable*> clips;
    for (int i = 0; i < 32; ++i) {
        clips.push_back(&graph.CreateClipPlayable(MoveClip(9.0f)));
        // A different speed for each clip shows whether each input gets its own step: clip 0 stays
        // at 0 and clip 31 reaches 7.75.
        clips.back()->SetSpeed(static_cast<float>(i));
        ASSERT_TRUE(graph.Connect(*clips.back(), many, i, 1));
    }
    graph.CreateOutput("output", nullptr).SetSourcePlayable(&many);
    graph.Play();
    world.Step(1);
    // The 32 clips and their mixer; the nodes from before Destroy are no longer counted.
    EXPECT_EQ(graph.GetPlayableCount(), 33);
    for (int i = 0; i < 32; ++i)
        EXPECT_DOUBLE_EQ(clips[static_cast<std::size_t>(i)]->GetTime(), 0.25 * i);
}

TEST(AnimationGraphTest, ManualAndUnscaledModes) {
    TestWorld world(0.1f);
    Rig rig;
    AnimationGraph manual("m");
    auto& a = manual.CreateClipPlayable(MoveClip(1.0f));
    manual.CreateOutput("output", &rig.animator).SetSourcePlayable(&a);
    manual.SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);
    manual.Play();
    // In manual mode frames do not move the graph, even while it plays. Only Evaluate advances it,
    // and it writes the pose in the same call.
    world.Step(3);
    EXPECT_EQ(a.GetTime(), 0.0);
    manual.Evaluate(0.3f);
    EXPECT_NEAR(a.GetTime(), 0.3, 1e-6);
    EXPECT_NEAR(rig.object.transform().localPosition().x, 0.3f, 1e-5f);

    AnimationGraph unscaled("u");
    auto& b = unscaled.CreateClipPlayable(MoveClip(1.0f));
    unscaled.SetTimeUpdateMode(engine::DirectorUpdateMode::UnscaledGameTime);
    unscaled.CreateOutput("output", nullptr).SetSourcePlayable(&b);
    unscaled.Play();
    // With the scale at 0, scaled time stands still, yet two frames of 0.1 s must still bring the
    // clip to 0.2.
    engine::Time::SetTimeScale(0);
    world.Step(2);
    EXPECT_NEAR(b.GetTime(), 0.2, 1e-6);
}

TEST(AnimationGraphTest, MixerBlendsByWeightTowardTheRestingValue) {
    TestWorld world(0.1f);
    Rig rig;
    // This is the resting value that fills in for missing weight, so it is set before the graph
    // first writes to X.
    rig.object.transform().SetLocalPosition({4, 0, 0});
    auto constant = [](float v) {
        auto c = AnimationClip::Create("k");
        c->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Constant(0, 1, v));
        return c;
    };
    AnimationGraph graph("g");
    auto& mixer = graph.CreateMixer(2);
    ASSERT_TRUE(graph.Connect(graph.CreateClipPlayable(constant(10)), mixer, 0, 1.0f));
    ASSERT_TRUE(graph.Connect(graph.CreateClipPlayable(constant(20)), mixer, 1, 0.0f));
    // Connect refuses by returning false, and leaves the connections made above as they are.
    EXPECT_FALSE(graph.Connect(mixer, mixer, 0)); // no cycles
    EXPECT_FALSE(graph.Connect(mixer, mixer, 5)); // no such input
    graph.CreateOutput("output", &rig.animator).SetSourcePlayable(&mixer);

    struct Case {
        float w0, w1, x;
    };
    // Weights that sum to less than 1 leave the rest to the resting value: 0.25 * 10 + 0.75 * 4 =
    // 5.5. That value is kept from before the first write; taking the current X of 15 would give
    // 13.75. Weights above 1 in total are divided by their sum, so 2 and 2 give (20 + 40) / 4 =
    // 15.
    for (const Case c :
         {Case{1, 0, 10}, Case{0, 1, 20}, Case{0.5f, 0.5f, 15}, Case{0.25f, 0, 5.5f}, Case{2, 2, 15}}) {
        mixer.SetInputWeight(0, c.w0);
        mixer.SetInputWeight(1, c.w1);
        // A step of 0 applies the new weights without moving any clip, and the graph need not be
        // playing.
        graph.Evaluate(0);
        EXPECT_NEAR(rig.object.transform().localPosition().x, c.x, 1e-4f) << c.w0 << "," << c.w1;
    }
}

TEST(AnimationGraphTest, EventsFireOnceWhenCrossedAndEveryLoop) {
    TestWorld world(0.25f);
    Rig rig;
    auto clip = MoveClip(1.0f, WrapMode::Loop);
    clip->AddEvent({0.0f, "Start"});
    clip->AddEvent({0.5f, "Half"});
    clip->AddEvent({1.0f, "End"});
    AnimationGraph graph("g");
    auto& player = graph.CreateClipPlayable(clip);
    graph.CreateOutput("output", &rig.animator).SetSourcePlayable(&player);
    graph.Play();

    world.Step(9); // 2.25 s: two full passes
    // The event at time 0 fires in the first step, though nothing moved past it. Where two passes
    // meet, End comes before the next Start. The third Half would be due at 2.5 s, which is not
    // reached.
    const std::vector<std::string> expected = {"Start", "Half", "End", "Start", "Half", "End", "Start"};
    EXPECT_EQ(rig.recorder.names, expected);
    EXPECT_FLOAT_EQ(rig.recorder.at[1], 0.5f);
    EXPECT_FLOAT_EQ(rig.recorder.at[2], 1.0f);
}

TEST(AnimationGraphTest, ASingleTimeWriteFiresTheJumpAndADoubleWriteDoesNot) {
    TestWorld world(0.1f);
    Rig rig;
    auto clip = MoveClip(1.0f);
    clip->AddEvent({0.5f, "Half"});
    AnimationGraph graph("g");
    auto& player = graph.CreateClipPlayable(clip);
    graph.CreateOutput("output", &rig.animator).SetSourcePlayable(&player);
    graph.SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);

    // The first write remembers the old time as the previous one; the second makes both times 0.8.
    // With no distance between them, nothing was crossed.
    player.SetTime(0.8);
    player.SetTime(0.8);
    graph.Evaluate(0);
    EXPECT_TRUE(rig.recorder.names.empty());

    // A single write keeps 0.8 as the previous time, so the next evaluation covers the way from
    // there to 0.2 and fires the event in between.
    player.SetTime(0.2); // backwards over 0.5
    graph.Evaluate(0);
    EXPECT_EQ(rig.recorder.names.size(), 1u);

    // The jump has been used up: this step covers only 0.2 to 0.3, so the event at 0.5 does not
    // fire again.
    graph.Evaluate(0.1f); // 0.2 -> 0.3
    EXPECT_EQ(rig.recorder.names.size(), 1u);
}

TEST(AnimationGraphTest, EventsSkipZeroWeightInputsAndMissingReceiversAreLogged) {
    TestWorld world(0.25f);
    Rig rig;
    auto a = MoveClip(1.0f);
    a->AddEvent({0.5f, "A"});
    auto b = MoveClip(1.0f);
    b->AddEvent({0.5f, "B"});
    b->AddEvent({0.75f, "Unknown"});
    AnimationGraph graph("g");
    auto& mixer = graph.CreateMixer(2);
    // With weight 0 this clip adds nothing to the pose, and its event must stay silent as well.
    graph.Connect(graph.CreateClipPlayable(a), mixer, 0, 0.0f);
    graph.Connect(graph.CreateClipPlayable(b), mixer, 1, 1.0f);
    graph.CreateOutput("output", &rig.animator).SetSourcePlayable(&mixer);
    graph.Play();
    world.Step(4);
    EXPECT_EQ(rig.recorder.names, std::vector<std::string>{"B"});
    // The recorder turned the event down, so it is logged once, with the names of the event, clip
    // and object.
    EXPECT_EQ(world.log().Count("AnimationEvent 'Unknown' on clip 'move' has no receiver on 'Animated'"), 1);
}

TEST(AnimationGraphTest, InactiveOrDestroyedTargetsAreLeftAlone) {
    TestWorld world(0.25f);
    Rig rig;
    AnimationGraph graph("g");
    auto& player = graph.CreateClipPlayable(MoveClip(1.0f));
    graph.CreateOutput("output", &rig.animator).SetSourcePlayable(&player);
    graph.Play();
    // An inactive target is not written to, but the graph keeps time, so the clip does not restart
    // when its target is left out.
    rig.object.SetActive(false);
    world.Step(2);
    EXPECT_EQ(rig.object.transform().localPosition().x, 0.0f);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.5); // time still runs
    engine::Destroy(rig.object);
    // The graph plays on with its target destroyed. The output must then report null and not keep
    // a pointer to the old animator.
    world.Step(2);
    EXPECT_EQ(graph.GetOutput(0)->target(), nullptr);
}

// Outputs keep their target and source's node in the graph, by output: retargeting or
// disconnecting one output must move that output alone.
TEST(AnimationGraphTest, RetargetingAndDisconnectingAnOutputMovesThatOutputOnly) {
    TestWorld world(0.25f);
    Rig a, b;
    AnimationGraph graph("g");
    auto& first = graph.CreateClipPlayable(MoveClip(4.0f));
    auto& second = graph.CreateClipPlayable(MoveClip(4.0f));
    auto& one = graph.CreateOutput("one", &a.animator);
    graph.CreateOutput("two", nullptr).SetSourcePlayable(&second);
    // Connected after the second output already has its source, so the outputs are filled in a
    // different order from their creation.
    one.SetSourcePlayable(&first);
    graph.Play();
    world.Step(1);
    EXPECT_NEAR(a.object.transform().localPosition().x, 0.25f, 1e-5f);

    // The two clips keep running; only the places they write to change. The second clip had no
    // target in the first frame but advanced all the same, so a gets 0.5 from it at once.
    one.SetTarget(&b.animator);
    graph.GetOutput(1)->SetTarget(&a.animator);
    world.Step(1);
    EXPECT_NEAR(b.object.transform().localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(a.object.transform().localPosition().x, 0.5f, 1e-5f); // now from the second clip
    EXPECT_EQ(one.target(), &b.animator);

    // The first clip stops at 0.5 because no output leads to it any more. Its last target keeps
    // the X written before and is not reset.
    one.SetSourcePlayable(nullptr); // its clip no longer advances, the other output's still does
    world.Step(1);
    EXPECT_DOUBLE_EQ(first.GetTime(), 0.5);
    EXPECT_DOUBLE_EQ(second.GetTime(), 0.75);
    EXPECT_NEAR(b.object.transform().localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(a.object.transform().localPosition().x, 0.75f, 1e-5f);
}

// A handler that restarts its own graph from inside the event must not disturb the step.
struct Restarter : engine::Behaviour, engine::IAnimationEventReceiver {
    // Set by the test before the graph plays. The graph owns the node, so the pointer is good only
    // while that node exists.
    engine::AnimationPlayable* player = nullptr;
    int ends = 0;
    bool OnAnimationEvent(const engine::AnimationEvent&) override {
        ++ends;
        // Written twice so that the previous time becomes 0 as well. A single write would make the
        // way back from the end count as movement and could fire events along it.
        player->SetTime(0);
        player->SetTime(0);
        return true;
    }
};

TEST(AnimationGraphTest, HandlersMayRestartThePlayerTheyCameFrom) {
    TestWorld world(0.25f);
    auto& object = SceneObject::Create("A");
    auto& animator = object.AddComponent<Animator>();
    auto& restarter = object.AddComponent<Restarter>();
    auto clip = MoveClip(1.0f);
    clip->AddEvent({1.0f, "End"});
    AnimationGraph graph("g");
    auto& player = graph.CreateClipPlayable(clip);
    restarter.player = &player;
    graph.CreateOutput("output", &animator).SetSourcePlayable(&player);
    graph.Play();
    // Four frames take the clip to its end, the handler sends it back to 0, and four more reach
    // the end again. If the step overwrote the handler's time, this clip, which does not loop,
    // would end only once.
    world.Step(8);
    EXPECT_EQ(restarter.ends, 2);
}

} // namespace
