#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using engine::Event;

namespace {

struct Listener {
    std::vector<int> seen;
    Event<int>* source = nullptr;
    void OnValue(int v) { seen.push_back(v); }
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
    e.Add([&] { e.Remove(laterToken); });
    laterToken = e.Add([&] { ++later; });
    e.Raise();
    EXPECT_EQ(later, 0);
}

} // namespace
