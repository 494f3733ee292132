/*
 * Checks a component that moves a transform through a list of values, one segment per entry, along
 * each entry's curve. The fixture sets the component up while its object is inactive, and
 * TestWorld then advances time in frames of 0.25 s. A segment with keys runs until a frame has
 * counted past the curve's end; the next frame hands over to the following entry and already
 * applies that entry's first 0.25 s. The tests cover position, scale and rotation, looping, and
 * the ids by which equal curves are recognised.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/anim/RepetitiveAffectedObjectTransform.h"
#include "support/TestWorld.h"

namespace {

using convoy::RepetitiveAffectedObjectTransform;
using Affected = RepetitiveAffectedObjectTransform::Affected;
using ValueData = RepetitiveAffectedObjectTransform::ValueData;
using engine::AnimationCurve;
using engine::Vector3;
using testing_support::TestWorld;

// The last key's time sets how long the segment runs, and the curve value is the share of the way
// covered.
AnimationCurve Ramp(float seconds) { return AnimationCurve::Linear(0, 0, seconds, 1); }

struct Fixture {
    engine::SceneObject& object = engine::SceneObject::Create("Item");
    RepetitiveAffectedObjectTransform* motion = nullptr;
    // `setup` wires the editor fields before Awake.
    template <class F>
    explicit Fixture(F setup, Vector3 start = {}) {
        // Kept inactive so that Awake waits for SetActive(true) below, when the start position and
        // the fields are in place.
        object.SetActive(false);
        object.transform().SetLocalPosition(start);
        motion = &object.AddComponent<RepetitiveAffectedObjectTransform>();
        setup(*motion);
        object.SetActive(true);
    }
    Vector3 pos() const { return object.transform().localPosition(); }
};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST(RepetitiveAffectedObjectTransformTest, WithoutAStartingEntryItBeginsAtEntryZeroFromTheLastValue) {
    TestWorld world(0.25f);
    Fixture f([](RepetitiveAffectedObjectTransform& m) {
        m.SetValueDataList({ValueData({0, 4, 0}, Ramp(1)), ValueData({0, 8, 0}, Ramp(1))});
        m.SetActiveOnAwake(true);
        m.SetIsLoop(true);
    });
    // Entry 0 is approached from the last entry, so the move runs from 8 to 4 and the object jumps
    // from 0 to 8 at once.
    ExpectNear(f.pos(), {0, 8, 0}, "reset shows the from-value");
    world.Step(1);
    ExpectNear(f.pos(), {0, 7, 0}, "a quarter of the way to entry 0");
    world.Step(3);
    ExpectNear(f.pos(), {0, 4, 0}, "entry 0 reached");
    world.Step(1); // 1.25 s counted: past the end, the curve holds 1
    EXPECT_EQ(f.motion->Index(), 0);
    world.Step(1); // hands over to entry 1, from where the transform stands
    EXPECT_EQ(f.motion->Index(), 1);
    ExpectNear(f.pos(), {0, 5, 0}, "a quarter of the way to entry 1");
}

TEST(RepetitiveAffectedObjectTransformTest, ProgressRatioStartsPartWayIntoTheStartingSegment) {
    TestWorld world(0.25f);
    Fixture f([](RepetitiveAffectedObjectTransform& m) {
        m.SetAffected(Affected::Scale);
        m.SetValueDataList({ValueData({1, 1, 1}, Ramp(2)), ValueData({3, 3, 3}, Ramp(2), true)});
        // Half of the 2 s curve is 1 s, which is half way from 1 to 3 and gives 2. One more frame
        // gives 1 + 2 x 0.625 = 2.25.
        m.SetStartingDataProgressRatio(0.5f);
        m.SetActiveOnAwake(true);
    });
    ExpectNear(f.object.transform().localScale(), {2, 2, 2}, "curve at 1 s of 2");
    world.Step(1);
    ExpectNear(f.object.transform().localScale(), {2.25f, 2.25f, 2.25f}, "continues from there");
}

TEST(RepetitiveAffectedObjectTransformTest, NonLoopingListStopsAfterItsLastSegment) {
    TestWorld world(0.25f);
    Fixture f([](RepetitiveAffectedObjectTransform& m) {
        m.SetValueDataList({ValueData({1, 0, 0}, Ramp(0.5f)), ValueData({2, 0, 0}, Ramp(0.5f))});
        m.SetActiveOnAwake(true);
    });
    // The hand-over frame is also the second segment's 0.25 s frame, so the count is 3 + 3, plus 1
    // for the stop. The limit of 50 turns a motion that never stops into a failed count instead of
    // an endless loop.
    int frames = 0;
    while (f.motion->IsActive() && frames < 50) {
        world.Step(1);
        ++frames;
    }
    // Per segment: 0.25, 0.5, 0.75 (past the end), then the hand-over frame.
    EXPECT_EQ(frames, 7);
    ExpectNear(f.pos(), {2, 0, 0}, "the last applied value stays");
    f.motion->ResetToDefault();
    ExpectNear(f.pos(), {2, 0, 0}, "reset: entry 0 from the last entry, at progress 0");
    EXPECT_FALSE(f.motion->IsActive());
}

// An empty curve gives the segment no length, yet it keeps its index for one frame before the
// hand-over.
TEST(RepetitiveAffectedObjectTransformTest, SegmentWithoutKeysIsLeftOnTheFrameAfterItsFirst) {
    TestWorld world(0.25f);
    Fixture f([](RepetitiveAffectedObjectTransform& m) {
        m.SetValueDataList({ValueData({5, 0, 0}, AnimationCurve()), ValueData({1, 0, 0}, Ramp(1))});
        m.SetActiveOnAwake(true);
        m.SetIsLoop(true);
    });
    world.Step(1);
    EXPECT_EQ(f.motion->Index(), 0);
    world.Step(1);
    EXPECT_EQ(f.motion->Index(), 1);
}

TEST(RepetitiveAffectedObjectTransformTest, RotationAboutAPivotTurnsThePositionTheSegmentStartedFrom) {
    TestWorld world(0.25f);
    Fixture f([](RepetitiveAffectedObjectTransform& m) {
        m.SetAffected(Affected::Rot);
        m.SetIsEnableCustomCenterAxis(true);
        m.CustomCenterAxis = {0, 0, 0};
        m.SetValueDataList({ValueData({0, 0, 0}, AnimationCurve()), ValueData({0, 90, 0}, Ramp(0.5f))});
        m.SetActiveOnAwake(true);
    });
    world.Step(1); // the empty first segment
    // Has to happen before the hand-over, because the pivot turn works from the position captured
    // there.
    f.object.transform().SetLocalPosition({1, 0, 0});
    world.Step(1); // the next segment starts here and captures (1, 0, 0)
    EXPECT_EQ(f.motion->Index(), 1);
    // The hand-over frame counted 0.25 s of 0.5 s; the first of these frames reaches 90 degrees
    // and the second holds it.
    world.Step(2);
    ExpectNear(f.pos(), {0, 0, -1}, "turned a quarter about the pivot");
    EXPECT_NEAR(f.object.transform().localEulerAngles().y, 90.0f, 1e-2f);
}

TEST(RepetitiveAffectedObjectTransformTest, RotationsBlendBetweenNormalisedAngles) {
    TestWorld world(0.25f);
    Fixture f([](RepetitiveAffectedObjectTransform& m) {
        m.SetAffected(Affected::Rot);
        m.SetValueDataList({ValueData({0, 170, 0}, Ramp(1)), ValueData({0, -170, 0}, Ramp(1))});
    });
    f.object.transform().SetLocalEulerAngles({0, 170, 0});
    f.motion->SetActive(true);
    // Five frames take the first segment to 1.25 s, and the sixth hands over.
    world.Step(6); // into the second segment by one frame
    EXPECT_EQ(f.motion->Index(), 1);
    // 170 + (-340) x 0.5 = 0; with 190 in place of -170 the result would be 180.
    world.Step(1); // half way: through 0, not through 180
    EXPECT_NEAR(f.motion->GetValue().y, 0.0f, 1e-2f);
}

// Motions share the values worked out for a curve by the curve's id: equal keys (to the bit)
// share one, any other curve has its own.
TEST(RepetitiveAffectedObjectTransformTest, CurvesShareAnIdExactlyWhenTheirKeysAreTheSame) {
    const ValueData ease(Vector3::one, AnimationCurve::EaseInOut(0, 0, 0.55f, 1));
    EXPECT_EQ(ValueData(Vector3::zero, AnimationCurve::EaseInOut(0, 0, 0.55f, 1)).CurveId(), ease.CurveId());
    // The third and fourth differ just in the sign of a zero, which compares equal as a float but
    // not by its bits. The empty curve has to stay last, because the closing check takes
    // ids.back() as the id of a curve without keys.
    const AnimationCurve others[] = {
        AnimationCurve::EaseInOut(0, 0, 0.56f, 1), AnimationCurve::Linear(0, 0, 0.55f, 1),
        AnimationCurve({engine::Keyframe(0, -0.0f), engine::Keyframe(0.5f, 1)}),
        AnimationCurve({engine::Keyframe(0, 0.0f), engine::Keyframe(0.5f, 1)}), AnimationCurve()};
    std::vector<std::uint32_t> ids = {ease.CurveId()};
    for (const AnimationCurve& curve : others) {
        const std::uint32_t id = ValueData(Vector3::one, curve).CurveId();
        for (std::uint32_t seen : ids)
            EXPECT_NE(id, seen);
        ids.push_back(id);
    }
    EXPECT_EQ(ValueData().CurveId(), ids.back()); // no keys, like a default curve
}

} // namespace
