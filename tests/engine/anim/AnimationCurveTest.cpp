/*
 * Checks curve evaluation and key editing against values worked out by hand. Between two keys the
 * value follows a cubic Hermite segment shaped by their tangents, and outside the keys the nearest
 * end value holds. Edits keep the keys in time order, which evaluation depends on to find its
 * segment. The last two tests mix evaluation with edits, because a curve remembers parts of its
 * keys between calls.
 */
#include "engine/anim/AnimationCurve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

constexpr float kInf = std::numeric_limits<float>::infinity();

// No keys means 0 at every time. A lone key gives its value everywhere and its tangents are
// ignored: following the slope of 3 would give 6 at 2.5, not 4.5.
TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    const AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(-3.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(0.0f), 0.0f);

    const AnimationCurve single{Keyframe(2.0f, 4.5f, 3.0f, 3.0f)};
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f})
        EXPECT_EQ(single.Evaluate(t), 4.5f) << t;
}

// The slope is 10 over 2 seconds, or 5 a second, so 1.5 gives 2.5. Outside the keys the line is
// not extended: -5 gives 0, not -30.
TEST(AnimationCurveTest, LinearFollowsTheLineAndClampsOutside) {
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 10.0f);
    EXPECT_NEAR(line.Evaluate(2.0f), 5.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 2.5f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(2.9f), 9.5f, 1e-5f);
    EXPECT_EQ(line.Evaluate(-5.0f), 0.0f);
    EXPECT_EQ(line.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(line.Evaluate(3.0f), 10.0f);
    EXPECT_EQ(line.Evaluate(50.0f), 10.0f);
}

TEST(AnimationCurveTest, EaseInOutIsSymmetricSmoothstep) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Smoothstep is 3t² - 2t³; at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    for (float t : {0.1f, 0.25f, 0.4f})
        EXPECT_NEAR(ease.Evaluate(t) + ease.Evaluate(1.0f - t), 1.0f, 1e-6f) << t;

    const AnimationCurve shifted = AnimationCurve::EaseInOut(2.0f, 10.0f, 4.0f, 20.0f);
    // Time 3 is the middle of 2 to 4, so the value is the middle of 10 to 20.
    EXPECT_FLOAT_EQ(shifted.Evaluate(3.0f), 15.0f);
}

TEST(AnimationCurveTest, TangentsAreScaledBySegmentLength) {
    // Out tangent 2 over a 2-second segment: the Hermite m0 term is 4, giving 0.5 at the middle.
    const AnimationCurve curve{Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 0.0f)};
    // The Hermite weight of the out tangent is 0.125 at the middle, and 0.125 * 4 = 0.5. Without
    // scaling by the segment length the result would be 0.25.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.5f);
}

TEST(AnimationCurveTest, ZeroLengthCurvesStayFinite) {
    // Both keys sit at time 1, so the segment has no length. Dividing by that length would give
    // NaN, which would fail every comparison below.
    const AnimationCurve constant = AnimationCurve::Constant(1.0f, 1.0f, 7.0f);
    EXPECT_EQ(constant.length(), 2);
    for (float t : {0.0f, 1.0f, 2.0f})
        EXPECT_EQ(constant.Evaluate(t), 7.0f) << t;
    EXPECT_EQ(AnimationCurve::Constant(0.0f, 5.0f, 3.0f).Evaluate(2.5f), 3.0f);

    // Two keys at one time are a jump: the earlier value before it, the later one from it on.
    const AnimationCurve jump = AnimationCurve::Linear(1.0f, 5.0f, 1.0f, 9.0f);
    // The slope would be 4 divided by 0, so the tangent is set to 0.
    EXPECT_EQ(jump[0].outTangent, 0.0f);
    EXPECT_EQ(jump.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(jump.Evaluate(1.0f), 9.0f);
    EXPECT_EQ(jump.Evaluate(1.5f), 9.0f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheSegment) {
    // An infinite tangent on either side of a segment turns it into a step: the left value holds
    // right up to the next key, and the new value starts exactly at that key.
    const AnimationCurve outStep{Keyframe(0.0f, 1.0f, 0.0f, kInf), Keyframe(1.0f, 5.0f)};
    EXPECT_EQ(outStep.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(1.0f), 5.0f);

    const AnimationCurve inStep{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 5.0f, -kInf, 0.0f),
                                Keyframe(2.0f, 0.0f)};
    EXPECT_EQ(inStep.Evaluate(0.5f), 1.0f);
    // Only the segment touching the infinite tangent is a step. The next one still eases from 5 to
    // 0 and is 2.5 half way.
    EXPECT_FLOAT_EQ(inStep.Evaluate(1.5f), 2.5f);
}

TEST(AnimationCurveTest, EditingKeepsKeysSorted) {
    AnimationCurve curve;
    // AddKey returns the index at which the key ends up, so the key at time 0 also gets index 0
    // and pushes the first one up.
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(1.0f, 10.0f, 1.0f, 1.0f)), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1) << "a key already sits at t=1";
    // A NaN time cannot be ordered against the others, so the key is refused.
    EXPECT_EQ(curve.AddKey(std::nanf(""), 1.0f), -1);
    ASSERT_EQ(curve.length(), 3);
    // The refused key at time 1 must not have replaced the value already there.
    EXPECT_EQ(curve[1].value, 10.0f);

    // Moving the first key past the others re-sorts it.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 30.0f)), 2);
    EXPECT_EQ(curve[0].time, 1.0f);
    EXPECT_EQ(curve[2].value, 30.0f);
    // Onto an occupied time: the value changes, the time stays.
    EXPECT_EQ(curve.MoveKey(2, Keyframe(1.0f, 31.0f)), 2);
    EXPECT_EQ(curve[2].time, 3.0f);
    EXPECT_EQ(curve[2].value, 31.0f);
    // An index outside the keys changes nothing and returns -1.
    EXPECT_EQ(curve.MoveKey(5, Keyframe()), -1);

    EXPECT_FALSE(curve.RemoveKey(-1));
    EXPECT_FALSE(curve.RemoveKey(3));
    EXPECT_TRUE(curve.RemoveKey(0));
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys().front().time, 2.0f);

    // The constructor takes keys in any order: it drops the one with a NaN time and sorts the
    // rest.
    const AnimationCurve unsorted(
        {Keyframe(5.0f, 1.0f), Keyframe(std::nanf(""), 3.0f), Keyframe(-1.0f, 2.0f)});
    ASSERT_EQ(unsorted.length(), 2);
    EXPECT_EQ(unsorted[0].time, -1.0f);
}

} // namespace

TEST(AnimationCurveTest, RepeatedEvaluationInAnyOrderAndAfterEditsMatchesTheKeys) {
    // Straight lines 0->1 over [0,1], a jump to 5 at 1, then 5->7 over [1,3].
    AnimationCurve c(
        {Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1), Keyframe(1, 5, 1, 1), Keyframe(3, 7, 1, 1)});
    // The order goes back and forth between the segments and repeats some times, so an answer
    // taken from the wrong remembered segment shows up. In particular 0.999 comes right after 1,
    // across the jump.
    const struct {
        float time, value;
    } samples[] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {2, 6}, {0.25f, 0.25f}, {1, 5}, {0.999f, 0.999f},
                   {-1, 0},      {2.5f, 6.5f}, {9, 7}, {0, 0},         {2, 6}, {0.75f, 0.75f}};
    for (const auto& s : samples)
        EXPECT_NEAR(c.Evaluate(s.time), s.value, 1e-5f) << "at " << s.time;

    // Leaves the segment from 1 to 3 as the last one used, just before SetKeys removes it. A stale
    // answer at 2 would be 6, not 1.
    EXPECT_NEAR(c.Evaluate(2), 6, 1e-5f);
    c.SetKeys({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)});
    EXPECT_NEAR(c.Evaluate(2), 1, 1e-5f); // past the end of the shorter curve
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-5f);
    // The last key moves from 1 to 2, so 1.5 goes from past the end, where it gave 1, to inside
    // the segment.
    c.MoveKey(1, Keyframe(2, 2, 1, 1));
    EXPECT_NEAR(c.Evaluate(1.5f), 1.5f, 1e-5f);
    // Leaves only the key at 0 with value 0, which now answers for every time.
    c.RemoveKey(1);
    EXPECT_NEAR(c.Evaluate(1.5f), 0, 1e-5f);
    c.ClearKeys();
    EXPECT_EQ(c.Evaluate(0.5f), 0);
}

// Evaluation answers from copies of the end keys and of the last segment; after every kind of
// edit it must match a curve built fresh from the same keys, at the same times.
TEST(AnimationCurveTest, EvaluationAfterEachKindOfEditMatchesAFreshCurve) {
    using Edit = void (*)(AnimationCurve&);
    // Each edit is a plain function on a curve, so the same change can be made to the original and
    // to its copy.
    const struct {
        const char* name;
        Edit edit;
    } edits[] = {
        {"value of a segment key", [](AnimationCurve& c) { c.MoveKey(1, Keyframe(1, 9, 1, 1)); }},
        {"key inside the segment", [](AnimationCurve& c) { c.AddKey(Keyframe(0.75f, 4, 0, 0)); }},
        {"new first key", [](AnimationCurve& c) { c.AddKey(-1, 3); }},
        {"new last key", [](AnimationCurve& c) { c.AddKey(5, -2); }},
        {"remove the last key", [](AnimationCurve& c) { c.RemoveKey(2); }},
        {"remove the first key", [](AnimationCurve& c) { c.RemoveKey(0); }},
        {"replace all keys",
         [](AnimationCurve& c) {
             // Both new keys lie inside the segment sampled last, so times that used to fall in it
             // are now before, between or after the keys.
             c.SetKeys({Keyframe(0.6f, 1), Keyframe(0.9f, 2)});
         }},
        {"clear, then one key",
         [](AnimationCurve& c) {
             c.ClearKeys();
             c.AddKey(2, 8);
         }},
        {"assign another curve", [](AnimationCurve& c) { c = AnimationCurve::Linear(0, 10, 4, 20); }},
    };
    // Covers times on the original keys, between them and beyond both ends.
    const float times[] = {-2, 0, 0.5f, 0.7f, 1, 1.5f, 2, 2.5f, 6};
    for (const auto& e : edits) {
        AnimationCurve curve({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1), Keyframe(2, 3, 0, 0)});
        for (float t : times)
            curve.Evaluate(t);
        curve.Evaluate(0.5f); // leaves the first segment as the last one sampled
        // Copied after the sampling, so the copy also takes along what the curve remembers.
        // Editing it must refresh that just as in the original.
        AnimationCurve copy = curve;
        e.edit(curve);
        e.edit(copy);
        const AnimationCurve fresh(curve.keys());
        for (float t : times) {
            // Compared exactly, with no tolerance: the same keys must go through the same
            // arithmetic whatever was evaluated before.
            EXPECT_EQ(curve.Evaluate(t), fresh.Evaluate(t)) << e.name << " at " << t;
            EXPECT_EQ(copy.Evaluate(t), fresh.Evaluate(t)) << e.name << " (copy) at " << t;
        }
    }
}
