/*
 * Checks a UI wrapper around SimpleAnim that remembers a pause and drives a CanvasGroup's alpha.
 * After Pause, the next Play resumes the clip and keeps the callback already given; after Stop, it
 * starts over with the new one. The fixture leaves the wrapper's references unset, so the tests
 * also depend on Awake finding the components on the same object.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/anim/UISimpleAnimation.h"
#include "support/TestWorld.h"

namespace {

using convoy::SimpleAnim;
using convoy::UISimpleAnimation;
using testing_support::TestWorld;

struct Fixture {
    engine::SceneObject& object = engine::SceneObject::Create("Title");
    engine::CanvasGroup& group = object.AddComponent<engine::CanvasGroup>();
    SimpleAnim* anim = nullptr;
    UISimpleAnimation* ui = nullptr;
    Fixture() {
        object.SetActive(false);
        anim = &object.AddComponent<SimpleAnim>();
        auto clip = engine::AnimationClip::Create("in");
        clip->SetCurve("", engine::AnimatedProperty::LocalScaleX, engine::AnimationCurve::Linear(0, 0, 1, 1));
        anim->SetClipList({clip});
        ui = &object.AddComponent<UISimpleAnimation>(); // references left for Awake to find
        object.SetActive(true);
    }
};

TEST(UISimpleAnimationTest, PauseThenPlayContinuesAndKeepsTheFirstCallback) {
    TestWorld world(0.25f);
    Fixture f;
    world.Step(1);
    int first = 0, second = 0;
    f.ui->Play(0, [&] { ++first; });
    EXPECT_TRUE(f.ui->IsPlaying());
    world.Step(2);
    f.ui->Pause();
    EXPECT_TRUE(f.ui->IsPause());
    world.Step(3);
    // The callback passed here is dropped, unlike in a resumed SimpleAnim play, where the new one
    // takes over.
    f.ui->Play(0, [&] { ++second; });
    EXPECT_FALSE(f.ui->IsPause());
    world.Step(2); // the remaining half second
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(f.ui->IsPlaying());
}

TEST(UISimpleAnimationTest, StopMakesTheNextPlayStartOver) {
    TestWorld world(0.25f);
    Fixture f;
    world.Step(1);
    int first = 0, second = 0;
    f.ui->Play(0, [&] { ++first; });
    world.Step(2);
    f.ui->Stop();
    EXPECT_FALSE(f.ui->IsPause());
    EXPECT_TRUE(f.ui->IsPlaying()); // left as it was
    f.ui->Play(0, [&] { ++second; });
    // This is 0.75 s after a fresh start; resumed from 0.5 s, the clip would have ended after two
    // frames.
    world.Step(3);
    EXPECT_EQ(second, 0); // a whole second again, not the remaining half
    world.Step(1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
}

TEST(UISimpleAnimationTest, VisibilityDrivesTheCanvasGroupAlpha) {
    TestWorld world;
    Fixture f;
    f.ui->SetVisible(false);
    EXPECT_FALSE(f.ui->IsVisible());
    EXPECT_EQ(f.group.alpha(), 0.0f);
    f.ui->SetVisible(true);
    EXPECT_EQ(f.group.alpha(), 1.0f);
}

} // namespace
