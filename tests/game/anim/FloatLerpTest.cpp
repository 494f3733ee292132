/*
 * Drives a FloatLerp by hand, one Update per simulated frame, and checks the value, progress and
 * running flag it reports. The fixture writes the frame length into the engine's global time,
 * Start sets up the move, and Update shows the state for the time gathered before the current
 * frame. A move therefore needs one Update past its change time to finish. An optional curve
 * multiplies the linear value, or replaces it in the IsZero case.
 */
#include "game/anim/FloatLerp.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Time.h"

using convoy::FloatLerp;
using engine::AnimationCurve;

namespace {

// Update reads the frame's delta time; frames longer than the loop allows are set directly.
class FloatLerpTest : public ::testing::Test {
protected:
    void SetDeltaTime(float dt) { engine::Time::Mutable().deltaTime = dt; }
    // Time is global, so a delta time set by one test would leak into the next without this reset.
    void TearDown() override { engine::Time::Reset(); }
};

struct Frame {
    float progress;
    float value;
    bool running;
};

// Entry n of frames holds what the lerp must report after Update n + 1 at a constant dt.
struct SteppingCase {
    float dt;
    std::vector<Frame> frames;
};

TEST_F(FloatLerpTest, StepShowsTheTimeElapsedBeforeTheFrameAndEndsOnTheEndValue) {
    const SteppingCase cases[] = {
        {0.4f, {{0.0f, 0.0f, true}, {0.4f, 4.0f, true}, {0.8f, 8.0f, true}, {1.0f, 10.0f, false}}},
        // Elapsed exactly equal to the change time still counts as running.
        {0.5f, {{0.0f, 0.0f, true}, {0.5f, 5.0f, true}, {1.0f, 10.0f, true}, {1.0f, 10.0f, false}}},
    };
    for (const auto& c : cases) {
        SetDeltaTime(c.dt);
        FloatLerp lerp;
        lerp.Start(0.0f, 10.0f, 1.0f, nullptr);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            lerp.Update();
            EXPECT_FLOAT_EQ(lerp.Progress(), c.frames[i].progress) << "dt " << c.dt << " update " << i + 1;
            EXPECT_FLOAT_EQ(lerp.Value(), c.frames[i].value) << "dt " << c.dt << " update " << i + 1;
            EXPECT_EQ(lerp.IsLerp(), c.frames[i].running) << "dt " << c.dt << " update " << i + 1;
        }
        EXPECT_EQ(lerp.Value(), 10.0f); // exactly, not nearly
        lerp.Update();                   // idle again: nothing moves
        EXPECT_EQ(lerp.Value(), 10.0f);
    }
}

// The second Start comes at progress 0.4 and shows its own start value 3 before any Update. The
// elapsed time goes back to 0, but Progress keeps the 0.4 of the earlier move.
TEST_F(FloatLerpTest, StartShowsTheStartValueAndKeepsTheOldProgress) {
    SetDeltaTime(0.4f);
    FloatLerp lerp;
    EXPECT_FALSE(lerp.IsLerp());
    lerp.Start(1.0f, 0.0f, 1.0f, nullptr);
    lerp.Update();
    lerp.Update();
    lerp.Start(3.0f, 5.0f, 2.0f, nullptr);
    EXPECT_TRUE(lerp.IsLerp());
    EXPECT_EQ(lerp.Value(), 3.0f);
    EXPECT_FLOAT_EQ(lerp.Progress(), 0.4f);
    EXPECT_EQ(lerp.ChangeTimeCount(), 0.0f);
}

// Without a positive change time the first Update goes straight to 7 and stops. Applying the
// curve's 0.5 would give 3.5 instead, and the progress stays at the 0.4 left by the earlier move.
TEST_F(FloatLerpTest, ZeroOrNegativeChangeTimeJumpsToTheEndIgnoringTheCurve) {
    SetDeltaTime(0.4f);
    for (float changeTime : {0.0f, -1.0f}) {
        FloatLerp lerp;
        lerp.Start(0.0f, 1.0f, 1.0f, nullptr);
        lerp.Update();
        lerp.Update(); // progress 0.4
        lerp.Start(3.0f, 7.0f, changeTime, AnimationCurve::Constant(0.0f, 1.0f, 0.5f), false);
        lerp.Update();
        EXPECT_EQ(lerp.Value(), 7.0f) << changeTime;
        EXPECT_FALSE(lerp.IsLerp()) << changeTime;
        EXPECT_FLOAT_EQ(lerp.Progress(), 0.4f) << changeTime;
    }
}

TEST_F(FloatLerpTest, CurveIsAGainUnlessIsZeroWithZeroStartAndEnd) {
    SetDeltaTime(0.5f);
    // Gain 0.5 at progress 0, 1.0 at 0.5, 1.5 at 1 and held beyond.
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.5f);
    struct Case {
        const char* name;
        bool withCurve;
        bool isZero;
        float start, end;
        std::vector<float> values;
    };
    // With a gain, the last row moves from 2 to 0 and gives 0.5 x 2 = 1, 1 x 1 = 1, then 1.5 x 0 =
    // 0. The fourth Update ends the move and still applies the gain at progress 1, hence 1.5 x 4 =
    // 6 in the gain rows that end on 4.
    const Case cases[] = {
        {"no curve", false, false, 0.0f, 4.0f, {0.0f, 2.0f, 4.0f, 4.0f}},
        {"gain", true, false, 0.0f, 4.0f, {0.0f, 2.0f, 6.0f, 6.0f}},
        {"gain on zero move", true, false, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
        {"IsZero with zero move gives the raw curve", true, true, 0.0f, 0.0f, {0.5f, 1.0f, 1.5f, 1.5f}},
        {"IsZero with a non-zero end stays a gain", true, true, 0.0f, 4.0f, {0.0f, 2.0f, 6.0f, 6.0f}},
        {"IsZero with a non-zero start stays a gain", true, true, 2.0f, 0.0f, {1.0f, 1.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        FloatLerp lerp;
        if (c.withCurve)
            lerp.Start(c.start, c.end, 1.0f, curve, c.isZero);
        else
            lerp.Start(c.start, c.end, 1.0f, nullptr);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            lerp.Update();
            EXPECT_FLOAT_EQ(lerp.Value(), c.values[i]) << c.name << ", update " << i + 1;
        }
        EXPECT_FALSE(lerp.IsLerp()) << c.name;
    }
}

TEST_F(FloatLerpTest, CurveThatEndsAtHalfEndsAtHalfTheEndValue) {
    SetDeltaTime(0.25f);
    FloatLerp lerp;
    lerp.Start(0.0f, 8.0f, 1.0f, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f), false);
    while (lerp.IsLerp()) lerp.Update();
    EXPECT_FLOAT_EQ(lerp.Value(), 4.0f);
}

TEST_F(FloatLerpTest, DefaultCurveDataIsAZeroGainAndIsShared) {
    SetDeltaTime(0.5f);
    auto shared = std::make_shared<FloatLerp::CurveData>();
    EXPECT_EQ(shared->Value.Evaluate(0.5f), 0.0f);
    FloatLerp a, b;
    // Both lerps hold the same CurveData instead of a copy, so the gain of 2 set after b.Start
    // still reaches b's first Update: 2 x 1 = 2.
    a.Start(1.0f, 2.0f, 1.0f, shared);
    b.Start(1.0f, 2.0f, 1.0f, shared);
    a.Update();
    EXPECT_EQ(a.Value(), 0.0f);
    shared->Value = AnimationCurve::Constant(0.0f, 1.0f, 2.0f);
    b.Update();
    EXPECT_FLOAT_EQ(b.Value(), 2.0f);
}

TEST_F(FloatLerpTest, SetValueStopsARunningMove) {
    SetDeltaTime(0.4f);
    FloatLerp lerp;
    lerp.Start(0.0f, 10.0f, 1.0f, nullptr);
    lerp.Update();
    lerp.Update();
    // SetValue drops the move but leaves its end value readable, so EndValue still gives 10.
    lerp.SetValue(-3.0f);
    EXPECT_FALSE(lerp.IsLerp());
    lerp.Update();
    EXPECT_EQ(lerp.Value(), -3.0f);
    EXPECT_EQ(lerp.EndValue(), 10.0f);
}

} // namespace
