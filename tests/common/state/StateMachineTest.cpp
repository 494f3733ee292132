/*
 * Drives two state machines whose states are functions that return the next state.
 * StateFuncManager reads a prepared list and treats None as no change; StateManager takes its
 * functions one at a time and can chain them within one Update. In both, the running function is
 * picked up when the state changes, so it can differ from what is registered for the current
 * value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/state/StateFuncManager.h"
#include "common/state/StateManager.h"
#include "engine/core/Log.h"

using namespace convoy;

namespace {

enum S { None = 0, A = 1, B = 2, C = 3 };

struct FuncMachine {
    std::vector<std::string> runs;
    S aReturns = A;
    StateFuncManager<int>::FuncList funcs;
    // The list is still empty here and is filled in the constructor body, so the machine has to
    // work on this very list; funcs comes first so that it outlives the machine.
    StateFuncManager<int> machine{None, &funcs};
    FuncMachine() {
        funcs[None] = nullptr; // a state that does nothing
        funcs[A] = [this] {
            // The label shows whether the frame before was already in A: after a change from None
            // the first run gives A-first, and the next Update gives A.
            runs.push_back(machine.BeforeFrameState() == A ? "A" : "A-first");
            return aReturns;
        };
        funcs[B] = [this] {
            runs.push_back("B");
            return C;
        };
        funcs[C] = [this] {
            runs.push_back("C");
            return static_cast<int>(None);
        };
    }
};

TEST(StateFuncManagerTest, IdlesUntilChangedAndStaysOnNoneOrSameState) {
    FuncMachine m;
    m.machine.Update();
    EXPECT_TRUE(m.runs.empty());
    EXPECT_EQ(m.machine.CurrentState(), None);
    EXPECT_EQ(m.machine.BeforeState(), 0);

    m.machine.Change(A, false);
    m.machine.Update();
    m.machine.Update();
    EXPECT_EQ(m.runs, (std::vector<std::string>{"A-first", "A"}));
    m.aReturns = None;
    m.machine.Update();
    // A ran a third time, but its None means no change, so the state stays.
    EXPECT_EQ(m.machine.CurrentState(), A);
    EXPECT_EQ(m.runs.size(), 3u);
}

TEST(StateFuncManagerTest, ImmediateChangeRunsOneFunctionAndTheNextWaitsForUpdate) {
    FuncMachine m;
    m.machine.Change(B, true);
    EXPECT_EQ(m.runs, (std::vector<std::string>{"B"}));
    // B ran inside Change and returned C, which is now current but has not run yet.
    EXPECT_EQ(m.machine.CurrentState(), C);
    m.machine.Update();
    EXPECT_EQ(m.runs, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(m.machine.CurrentState(), C); // C returned None: stay
}

TEST(StateFuncManagerTest, ChangeToUnknownStateKeepsTheOldFunction) {
    FuncMachine m;
    m.machine.Change(A, false);
    m.machine.Change(42, false);
    EXPECT_EQ(m.machine.CurrentState(), 42);
    EXPECT_EQ(m.machine.BeforeState(), A);
    m.machine.Update();
    // A's function runs under the value 42; the last Change recorded A as the state before.
    EXPECT_EQ(m.runs, (std::vector<std::string>{"A"}));
    // A returned A, which differs from 42, so A becomes current again.
    EXPECT_EQ(m.machine.CurrentState(), A);
}

TEST(StateManagerTest, WritingTheCurrentStateDoesNotPickUpALaterFunction) {
    StateManager<int> m;
    int runs = 0;
    m.SetCurrState(1);
    m.AddState(1, [&] {
        ++runs;
        return 1;
    });
    m.SetCurrState(1);
    // 1 was set before it had a function and writing 1 again is no change, so nothing is picked up
    // until the state goes to 0 and back.
    EXPECT_FALSE(m.IsChangedState());
    m.Update();
    EXPECT_EQ(runs, 0);
    m.SetCurrState(0);
    m.SetCurrState(1);
    m.Update();
    EXPECT_EQ(runs, 1);
}

TEST(StateManagerTest, ImmediateExecutionChainsUntilAStateReturnsItself) {
    StateManager<int> m;
    std::vector<int> seen;
    m.AddState(1, [&] { seen.push_back(1); return 2; });
    m.AddState(2, [&] { seen.push_back(2); return 3; });
    m.AddState(3, [&] { seen.push_back(3); return 3; });
    m.SetImmediateExecution(true);
    m.SetCurrState(1);
    m.Update();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m.CurrState(), 3);
    m.SetImmediateExecution(false);
    m.SetCurrState(1);
    m.Update();
    EXPECT_EQ(m.CurrState(), 2); // one call per Update without chaining
}

TEST(StateManagerTest, DuplicateRegistrationKeepsTheFirstAndLogs) {
    engine::LogCapture log;
    StateManager<int> m;
    int which = 0;
    m.AddState(5, [&] { which = 1; return 5; });
    m.AddState(5, [&] { which = 2; return 5; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "既に状態が登録されています. State[5]"));
    m.SetCurrState(5);
    m.Update();
    EXPECT_EQ(which, 1);
    m.RemoveState(5);
    EXPECT_FALSE(m.ExistState(5));
    m.Update(); // the function already picked up goes on running
    EXPECT_EQ(which, 1);
}

TEST(StateManagerTest, StateWithoutFunctionStopsTheMachine) {
    StateManager<int> m;
    int runs = 0;
    m.AddState(1, [&] { ++runs; return 7; });
    m.SetCurrState(1);
    m.Update();
    // State 7 has no function, so this second Update runs nothing and the count stays 1.
    m.Update();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(m.CurrState(), 7);
}

} // namespace
