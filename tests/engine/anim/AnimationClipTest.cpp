/*
 * Checks how a clip maps time through its wrap mode, derives its length from its curves, orders
 * its events and writes sampled values into a hierarchy. The curves are straight lines, so each
 * expected value follows from the sample time by simple proportion. The clip is used directly,
 * without an animator or a graph.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPropertyRegistry.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::SceneObject;
using engine::WrapMode;

struct WrapCase {
    WrapMode mode;
    double time;
    float expected;
};

TEST(AnimationClipTest, WrapTimeFollowsTheWrapMode) {
    AnimationClip clip("c");
    clip.SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 2, 2));
    // The only curve ends at 2, so the clip is 2 long. Loop counts negative time back from the
    // end, -0.5 giving 1.5, and an exact multiple such as 4 lands on the start. PingPong repeats
    // every 4: 2.5 is half a unit into the way back, giving 1.5, and 4.5 is 0.5 into the next
    // round.
    const WrapCase cases[] = {
        {WrapMode::Once, 0.5, 0.5f},         {WrapMode::Once, 3.0, 2.0f},         {WrapMode::Once, -1.0, 0.0f},
        {WrapMode::ClampForever, 9.0, 2.0f}, {WrapMode::Loop, 2.5, 0.5f},         {WrapMode::Loop, 4.0, 0.0f},
        {WrapMode::Loop, -0.5, 1.5f},        {WrapMode::PingPong, 2.5, 1.5f},     {WrapMode::PingPong, 4.5, 0.5f},
        {WrapMode::PingPong, 2.0, 2.0f},     {WrapMode::PingPong, -0.5, 0.5f},
    };
    for (const auto& c : cases) {
        clip.SetWrapMode(c.mode);
        EXPECT_NEAR(clip.WrapTime(c.time), c.expected, 1e-5f) << static_cast<int>(c.mode) << " t=" << c.time;
    }
}

TEST(AnimationClipTest, LengthIsTheLastKeyUnlessSet) {
    AnimationClip clip("c");
    EXPECT_EQ(clip.length(), 0.0f);
    clip.SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0, 1, 0.75f, 2));
    clip.SetCurve("Child", AnimatedProperty::LocalPositionZ, AnimationCurve::Linear(0, 1, 1.25f, 2));
    // The longest curve decides: 1.25 from the child's curve, not 0.75 from the first one.
    EXPECT_FLOAT_EQ(clip.length(), 1.25f);
    clip.SetLength(3);
    EXPECT_FLOAT_EQ(clip.length(), 3.0f);
    // A negative length drops the explicit one, and the length follows the curves again.
    clip.SetLength(-1);
    EXPECT_FLOAT_EQ(clip.length(), 1.25f);
    // An empty curve removes the binding.
    clip.SetCurve("Child", AnimatedProperty::LocalPositionZ, AnimationCurve());
    EXPECT_EQ(clip.curves().size(), 1u);
    EXPECT_FLOAT_EQ(clip.length(), 0.75f);
}

TEST(AnimationClipTest, EventsStayInTimeOrderKeepingInsertionOrderForTies) {
    AnimationClip clip("c");
    // Added out of time order: a at 0.1 has to move in front of b, while c ties with b at 0.5 and
    // has to stay behind it.
    clip.AddEvent({0.5f, "b"});
    clip.AddEvent({0.1f, "a"});
    clip.AddEvent({0.5f, "c"});
    ASSERT_EQ(clip.events().size(), 3u);
    EXPECT_EQ(clip.events()[0].functionName, "a");
    EXPECT_EQ(clip.events()[1].functionName, "b");
    EXPECT_EQ(clip.events()[2].functionName, "c");
}

// Supplies the setter and getter pair that the registry binds to a property name, so that a clip
// can drive a plain float on a component.
struct Alpha : engine::Component {
    float alpha = 1;
    void SetAlpha(float a) { alpha = a; }
    float GetAlpha() const { return alpha; }
};

TEST(AnimationClipTest, SampleWritesChildPathsEulerAxesAndRegisteredFloats) {
    testing_support::TestWorld world;
    engine::AnimationPropertyRegistry::RegisterComponent<Alpha>("Test.alpha", &Alpha::SetAlpha, &Alpha::GetAlpha);
    auto& root = SceneObject::Create("Root");
    auto& arm = SceneObject::Create("Arm", &SceneObject::Create("Body", &root.transform()).transform());
    // Sets an X angle in advance, so that animating only Y has something to preserve.
    arm.transform().SetLocalEulerAngles({10, 0, 0});
    auto& alpha = arm.AddComponent<Alpha>();

    AnimationClip clip("c");
    // Paths start below the sampled root, so Root itself is not part of them.
    clip.SetCurve("Body/Arm", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 4));
    clip.SetCurve("Body/Arm", AnimatedProperty::LocalEulerY, AnimationCurve::Linear(0, 0, 1, 90));
    clip.SetCurve("Body/Arm", "Test.alpha", AnimationCurve::Linear(0, 1, 1, 0));
    // No object has this path. Its curve must be skipped without stopping the others from being
    // written.
    clip.SetCurve("Missing/Path", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 1));
    // Half way along each line: 4 gives 2, 90 degrees give 45, and the fall from 1 to 0 gives 0.5.
    clip.SampleAnimation(root, 0.5f);

    EXPECT_NEAR(arm.transform().localPosition().y, 2.0f, 1e-5f);
    const auto e = arm.transform().localEulerAngles();
    EXPECT_NEAR(e.x, 10.0f, 1e-3f); // the axis not animated keeps its own value
    EXPECT_NEAR(e.y, 45.0f, 1e-3f);
    EXPECT_NEAR(alpha.alpha, 0.5f, 1e-5f);
    // The registry is shared by the whole process, so the name is taken out again for the tests
    // that follow.
    engine::AnimationPropertyRegistry::Unregister("Test.alpha");
}

} // namespace
