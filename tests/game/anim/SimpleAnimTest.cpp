/*
 * Checks a player that runs animation clips through a graph with one mixer input per clip, where
 * switching clips moves the weight to the new one. Fixtures wire the clip list before Awake, a
 * first step lets Start run, and Play then picks a clip and takes an optional end callback. The
 * test clips move the object one unit a second, so its x position doubles as the clip's clock.
 * Much of the checking follows that callback through switching, pausing, looping, shared clips and
 * replays started from within it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/anim/SimpleAnim.h"
#include "support/TestWorld.h"

namespace {

using convoy::SimpleAnim;
using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::SceneObject;
using testing_support::TestWorld;

std::shared_ptr<AnimationClip> Clip(float length, engine::WrapMode mode = engine::WrapMode::Once) {
    auto clip = AnimationClip::Create("clip" + std::to_string(length));
    clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, length, length));
    clip->SetWrapMode(mode);
    return clip;
}

struct Fixture {
    SceneObject& object = SceneObject::Create("Drum");
    SimpleAnim* anim = nullptr;
    explicit Fixture(std::vector<std::shared_ptr<AnimationClip>> clips, bool playOnAwake = false) {
        object.SetActive(false); // wire the editor fields before Awake
        anim = &object.AddComponent<SimpleAnim>();
        anim->SetClipList(std::move(clips));
        anim->SetPlayOnAwake(playOnAwake);
        object.SetActive(true);
    }
    // The graph's first output is fed by the mixer, whose inputs follow the order of the clip
    // list.
    engine::AnimationPlayable& mixer() const { return *anim->Graph()->GetOutput(0)->source(); }
    engine::AnimationPlayable& input(int i) const { return *mixer().GetInput(i); }
    float x() const { return object.transform().localPosition().x; }
};

TEST(SimpleAnimTest, SwitchingClipsRestartsTheNewOneAndCallsBackOnceAtItsEnd) {
    TestWorld world(0.25f);
    Fixture f({Clip(1), Clip(2)}, true);
    world.Step(2); // Start plays clip 0
    ASSERT_TRUE(f.anim->IsPlaying());
    EXPECT_EQ(f.anim->ClipIndex(), 0);
    const double clip0Time = f.input(0).GetTime();

    int calls = 0;
    // Play rewinds clip 1 and swaps the weights, while clip 0 is left at the time it had reached.
    f.anim->Play(1, [&] { ++calls; });
    EXPECT_EQ(f.anim->ClipIndex(), 1);
    EXPECT_EQ(f.anim->Clip(), f.anim->ClipList()[1]);
    EXPECT_EQ(f.input(1).GetTime(), 0.0);
    EXPECT_EQ(f.mixer().GetInputWeight(1), 1.0f);
    EXPECT_EQ(f.input(0).GetTime(), clip0Time);
    EXPECT_EQ(f.mixer().GetInputWeight(0), 0.0f);

    world.Step(7); // 1.75 s: clip 0 passed its own end at weight 0 without calling back
    EXPECT_TRUE(f.anim->IsPlaying());
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(f.x(), 1.75f, 1e-4f);
    // The eighth frame reaches 2 s, the end of clip 1.
    world.Step(1);
    EXPECT_FALSE(f.anim->IsPlaying());
    EXPECT_EQ(calls, 1);
    world.Step(8);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(f.object.GetComponent<engine::Animator>(), nullptr); // added for the graph's output
}

TEST(SimpleAnimTest, ContinuationAfterPauseResumesWhereTheClipStopped) {
    TestWorld world(0.25f);
    Fixture f({Clip(1)});
    world.Step(1);
    int calls = 0;
    f.anim->Play(0, [&] { ++calls; });
    world.Step(2);
    f.anim->Pause();
    EXPECT_FALSE(f.anim->IsPlaying());
    world.Step(3);
    EXPECT_DOUBLE_EQ(f.input(0).GetTime(), 0.5);
    // Continues from 0.5 s with a new callback in place of the old one: a total of exactly 10
    // means the first, worth 1, was dropped.
    f.anim->Play(0, [&] { calls += 10; }, true);
    world.Step(2);
    EXPECT_EQ(calls, 10); // the callback of the resumed play, after the remaining half second
    EXPECT_NEAR(f.x(), 1.0f, 1e-4f);

    f.anim->Play(0); // not a continuation: from the start, no callback left
    EXPECT_EQ(f.input(0).GetTime(), 0.0);
    world.Step(5);
    EXPECT_EQ(calls, 10);
}

TEST(SimpleAnimTest, LoopingClipCallsBackEveryPass) {
    TestWorld world(0.25f);
    Fixture f({Clip(0.5f, engine::WrapMode::Loop)});
    world.Step(1);
    int calls = 0;
    f.anim->Play(0, [&] { ++calls; });
    // 1.5 s over a 0.5 s clip is three passes, with one call each.
    world.Step(6);
    EXPECT_EQ(calls, 3);
}

TEST(SimpleAnimTest, IndexOutsideTheListKeepsThePreviousClipAndNoClipsPlayNothing) {
    TestWorld world(0.25f);
    Fixture f({Clip(1), Clip(1)});
    world.Step(1);
    f.anim->Play(1);
    world.Step(2);
    // An index past the list selects no new clip, but the current one still starts again from 0.
    f.anim->Play(7);
    EXPECT_EQ(f.anim->ClipIndex(), 1);
    EXPECT_EQ(f.input(1).GetTime(), 0.0);
    EXPECT_TRUE(f.anim->IsPlaying());
    f.anim->Play(-1);
    EXPECT_EQ(f.anim->ClipIndex(), 1);

    Fixture empty({});
    world.Step(1);
    empty.anim->Play(0);
    EXPECT_FALSE(empty.anim->IsPlaying());
    EXPECT_EQ(empty.anim->Clip(), nullptr);
}

TEST(SimpleAnimTest, AddClipEventKeepsOneEventUnlessMulti) {
    AnimationClip clip("c");
    EXPECT_TRUE(SimpleAnim::AddClipEvent(clip, "F", 0.5f).has_value());
    // The same function name at the same time counts as a duplicate, reported by an empty result.
    EXPECT_FALSE(SimpleAnim::AddClipEvent(clip, "F", 0.5f).has_value());
    EXPECT_EQ(clip.events().size(), 1u);
    EXPECT_TRUE(SimpleAnim::AddClipEvent(clip, "F", 0.5f, true).has_value());
    EXPECT_EQ(clip.events().size(), 2u);
    EXPECT_TRUE(SimpleAnim::AddClipEvent(clip, "F", 0.25f).has_value()); // another time is another event
    EXPECT_EQ(clip.events().size(), 3u);
}

TEST(SimpleAnimTest, PlayersSharingAClipShareOneEndEventAndEachCallsBack) {
    TestWorld world(0.25f);
    auto shared = Clip(1);
    Fixture a({shared});
    Fixture b({shared});
    world.Step(1);
    // The end event lives on the clip itself, so the second player has to make do with the one
    // already there instead of adding another.
    EXPECT_EQ(shared->events().size(), 1u);
    int calls = 0;
    a.anim->Play(0, [&] { ++calls; });
    b.anim->Play(0, [&] { ++calls; });
    world.Step(4);
    EXPECT_EQ(calls, 2);
}

TEST(SimpleAnimTest, SpeedAppliesToTheCurrentClipAndACallbackMayPlayAgain) {
    TestWorld world(0.25f);
    Fixture f({Clip(1), Clip(1)});
    world.Step(1);
    int ends = 0;
    // The lambda captures the std::function by reference so that it can hand itself to Play again.
    // It replays after the first and second end and stops at the third.
    std::function<void()> again = [&] {
        if (++ends < 3) f.anim->Play(0, again); // replaces the callback that is running
    };
    f.anim->Play(0, again);
    f.anim->SetSpeed(7, 2.0f); // the index plays no part
    EXPECT_EQ(f.input(0).GetSpeed(), 2.0f);
    EXPECT_EQ(f.input(1).GetSpeed(), 1.0f);
    world.Step(2); // 1 s at double speed
    EXPECT_EQ(ends, 1);
    // Two replays of 1 s at speed 1 fill these 8 frames; at the old speed of 2 they would need 4.
    world.Step(8); // each replay resets the speed to 1
    EXPECT_EQ(ends, 3);

    // The speed is random, so repeated draws are checked against both limits, which are themselves
    // allowed.
    for (int i = 0; i < 20; ++i) {
        f.anim->SetAnimationRandSpeed();
        EXPECT_GE(f.input(0).GetSpeed(), SimpleAnim::ANIM_SPEED_RAND_RANGE_MIN);
        EXPECT_LE(f.input(0).GetSpeed(), SimpleAnim::ANIM_SPEED_RAND_RANGE_MAX);
    }
}

} // namespace
