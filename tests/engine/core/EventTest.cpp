/*
 * Checks how an event list behaves when handlers are added, removed or raised, above all when that
 * happens inside a running raise. Handlers record what they receive in vectors, counters or
 * strings, and each test raises the event a few times and compares those records. Member handlers
 * are removed by object and method, lambdas by the token that Add returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;

namespace {

struct Listener {
    std::vector<int> seen;
    Event<int>* source = nullptr;
    void OnValue(int v) { seen.push_back(v); }
    // Needs source set before the first raise, because it removes itself through that pointer
    // while the event is still calling it.
    void OnValueThenLeave(int v) {
        seen.push_back(v);
        source->Remove(this, &Listener::OnValueThenLeave);
    }
};

TEST(EventTest, MembersAreAddedAndRemovedByIdentity) {
    Event<int> e;
    Listener a, b;
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Raise(1);
    EXPECT_TRUE(e.Remove(&a, &Listener::OnValue));
    EXPECT_FALSE(e.Remove(&a, &Listener::OnValue));
    e.Raise(2);
    EXPECT_EQ(a.seen, (std::vector<int>{1}));
    EXPECT_EQ(b.seen, (std::vector<int>{1, 2}));
}

TEST(EventTest, SubscribersMayLeaveOrJoinDuringARaise) {
    Event<int> e;
    Listener leaver, stayer, joiner;
    leaver.source = &e;
    e.Add(&leaver, &Listener::OnValueThenLeave);
    auto token = e.Add([&](int v) {
        stayer.seen.push_back(v);
        e.Add(&joiner, &Listener::OnValue); // joins from the next raise on
    });
    // Raise 1 reaches leaver and stayer but not the new joiner; raise 2 reaches joiner alone,
    // which leaves a count of 1.
    e.Raise(1);
    e.Remove(token);
    e.Raise(2);
    EXPECT_EQ(leaver.seen, (std::vector<int>{1}));
    EXPECT_EQ(stayer.seen, (std::vector<int>{1}));
    EXPECT_EQ(joiner.seen, (std::vector<int>{2}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, RemovingALaterSubscriberDuringARaiseSkipsIt) {
    Event<> e;
    int later = 0;
    Event<>::Token laterToken = 0;
    // Captures laterToken by reference, since its value is known only after the second Add.
    e.Add([&] { e.Remove(laterToken); });
    laterToken = e.Add([&] { ++later; });
    e.Raise();
    EXPECT_EQ(later, 0);
}

TEST(EventTest, AHandlerThatLeavesAndGrowsTheListStillRunsOnItsOwnState) {
    Event<int> e;
    std::vector<Listener> joiners(64);
    std::string seen;
    Event<int>::Token self = 0;
    // The captured string lives on the heap: a handler freed or moved under its own call
    // would read freed memory here.
    const std::string label(40, 'x');
    self = e.Add([&, label](int v) {
        e.Remove(self);
        for (auto& j : joiners)
            e.Add(&j, &Listener::OnValue);
        seen = label + std::to_string(v);
    });
    // The raise of 7 must skip the 64 joiners added during it, so their first value is 8.
    e.Raise(7);
    EXPECT_EQ(seen, label + "7");
    e.Raise(8);
    EXPECT_EQ(seen, label + "7");
    EXPECT_EQ(joiners.front().seen, (std::vector<int>{8}));
    EXPECT_EQ(e.Count(), joiners.size());
}

TEST(EventTest, ANestedRaiseLeavesTheOuterWalkIntact) {
    Event<> e;
    int nested = 0, later = 0, leaverCalls = 0;
    Event<>::Token leaver = 0;
    e.Add([&] {
        // The counter stops the recursion: only the first call raises again.
        if (nested++ == 0) e.Raise();
    });
    leaver = e.Add([&] {
        ++leaverCalls;
        e.Remove(leaver);
    });
    e.Add([&] { ++later; });
    e.Raise();
    // The inner raise drops the leaver; the outer one skips it and still reaches the last.
    EXPECT_EQ(leaverCalls, 1);
    EXPECT_EQ(later, 2);
    EXPECT_EQ(e.Count(), 2u);
}

} // namespace
