/*
 * Checks how an int counter clamps and saturates its value and when it raises ChangeValue. A table
 * test sets the clamp and the initial value, subscribes, makes one Set or Add, and compares value,
 * previous value and notifications. Two more tests cover a run of changes against one bound and
 * the switching of the clamp itself.
 */
#include "game/anim/IntValueCount.h"

#include <climits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

using convoy::IntValueCount;

namespace {

enum class Op { Set, Add };
// OverCall is the bounded clamp with the flag that also notifies when a push against the bound
// changes nothing.
enum class Clamp { Off, Bounded, OverCall };

struct Case {
    const char* name;
    Clamp clamp;
    int min, max;
    int initial;
    Op op;
    int argument;
    int value;
    int before;
    // Empty when ChangeValue must stay silent.
    std::optional<int> notified;
};

TEST(IntValueCountTest, ClampAndNotification) {
    // A notification is dropped when the clamp cuts the request and the value stays put: 10 + 1
    // with a maximum of 10 is silent. INT_MAX + 1 saturates to INT_MAX, which is inside the bound,
    // so it is reported although nothing changed.
    const Case cases[] = {
        {"into the bound from inside", Clamp::Bounded, 0, INT_MAX, 5, Op::Set, -2, 0, 5, 0},
        {"drum count worn past zero", Clamp::Bounded, 0, INT_MAX, 5, Op::Add, -7, 0, 5, 0},
        {"pushing against the bound", Clamp::Bounded, 0, INT_MAX, 0, Op::Set, -1, 0, 0, std::nullopt},
        {"starting on the upper bound", Clamp::Bounded, 0, 10, 10, Op::Add, 1, 10, 10, std::nullopt},
        {"inside from a bound", Clamp::Bounded, 0, INT_MAX, 0, Op::Add, 3, 3, 0, 3},
        {"over-call against a bound", Clamp::OverCall, 0, INT_MAX, 0, Op::Set, -1, 0, 0, 0},
        {"over-call past the upper bound", Clamp::OverCall, 0, 10, 10, Op::Add, 5, 10, 10, 10},
        {"no clamp", Clamp::Off, 0, 0, 4, Op::Set, -7, -7, 4, -7},
        // Addition saturates: a full counter stays full instead of wrapping to a negative value.
        {"addition saturates", Clamp::Bounded, 0, INT_MAX, INT_MAX, Op::Add, 1, INT_MAX, INT_MAX, INT_MAX},
        {"addition saturates unclamped", Clamp::Off, 0, 0, INT_MAX, Op::Add, 1, INT_MAX, INT_MAX, INT_MAX},
        {"subtraction saturates", Clamp::Off, 0, 0, INT_MIN, Op::Add, -1, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        IntValueCount counter;
        if (c.clamp != Clamp::Off) counter.IdoClamp(c.min, c.max, c.clamp == Clamp::OverCall);
        counter.InitValue(c.initial);
        std::vector<int> raised;
        // Subscribed after InitValue, so raised holds just what the operation under test reports.
        counter.ChangeValue.Add([&](int v) { raised.push_back(v); });

        if (c.op == Op::Set)
            counter.SetValue(c.argument);
        else
            counter.AddValue(c.argument);

        EXPECT_EQ(counter.Value(), c.value) << c.name;
        EXPECT_EQ(counter.BeforeValue(), c.before) << c.name;
        const std::vector<int> expected = c.notified ? std::vector<int>{*c.notified} : std::vector<int>{};
        EXPECT_EQ(raised, expected) << c.name;
    }
}

TEST(IntValueCountTest, ChangeThatRunsIntoABoundIsReportedOnce) {
    IntValueCount count;
    count.IdoClamp(0, INT_MAX, false);
    count.InitValue(5);
    std::vector<int> raised;
    count.ChangeValue.Add([&](int v) { raised.push_back(v); });
    count.SetValue(-2);
    // The value is already 0, so this call and the next are cut back to it and stay silent.
    count.SetValue(-1);
    count.AddValue(-4);
    EXPECT_EQ(raised, std::vector<int>{0});
    EXPECT_EQ(count.Value(), 0);
}

TEST(IntValueCountTest, IdoClampIsSilentAndDontDoClampClearsTheBounds) {
    IntValueCount count;
    count.SetValue(10);
    int raised = 0;
    count.ChangeValue.Add([&](int) { ++raised; });

    // Cuts 10 to 5 without recording 10 as the previous value, which stays at 0.
    count.IdoClamp(0, 5, false);
    EXPECT_EQ(count.Value(), 5);
    EXPECT_EQ(count.BeforeValue(), 0);
    EXPECT_EQ(raised, 0);

    count.IdoClamp(0, 5, true);
    // The bounds go back to 0 but the over-call flag set just above survives. With the clamp off,
    // -3 is stored as it is.
    count.DontDoClamp();
    EXPECT_FALSE(count.IsClamp());
    EXPECT_EQ(count.Min(), 0);
    EXPECT_EQ(count.Max(), 0);
    EXPECT_TRUE(count.IsClampOverCall());
    count.SetValue(-3);
    EXPECT_EQ(count.Value(), -3);
    EXPECT_EQ(raised, 1);
}

} // namespace
