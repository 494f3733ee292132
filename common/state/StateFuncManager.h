#pragma once
// A state machine with one function per state; each function returns the next state.
// Exactly one state function runs per Update; a returned state takes effect on the next
// Update. Returning NONE_STATE or the current state means "stay".
#include <functional>
#include <map>

namespace convoy {

template <class T>
class StateFuncManager {
public:
    using STATE_FUNC = std::function<T()>;
    using FuncList = std::map<T, STATE_FUNC>;

    // `funcList` is the owner's own dictionary, used in place (it may be null).
    StateFuncManager(T noneState, FuncList* funcList) : NONE_STATE(noneState), m_FuncList(funcList) {
        Change(noneState, false);
    }

    void Update() { UpdateState(); }

    void Change(T nextState, bool immediately) {
        m_BeforeState = m_CurrentState;
        m_BeforeFrameState = m_CurrentState;
        m_CurrentState = nextState;
        if (!m_FuncList) return;
        auto it = m_FuncList->find(nextState);
        // An unknown state keeps the previous function running under the new value.
        if (it == m_FuncList->end()) return;
        m_CurrentFunc = it->second;
        if (immediately) UpdateState();
    }

    T CurrentState() const { return m_CurrentState; }
    T BeforeState() const { return m_BeforeState; }
    T BeforeFrameState() const { return m_BeforeFrameState; }

    const T NONE_STATE;

private:
    void UpdateState() {
        if (!m_CurrentFunc) return;
        // Keep the function alive even if it changes the state (and so m_CurrentFunc) itself.
        STATE_FUNC func = m_CurrentFunc;
        T next = func();
        m_BeforeFrameState = m_CurrentState;
        if (next == NONE_STATE) return;
        if (next != m_CurrentState) Change(next, false);
    }

    FuncList* m_FuncList;
    STATE_FUNC m_CurrentFunc;
    T m_BeforeState{};
    T m_BeforeFrameState{};
    T m_CurrentState{};
};

} // namespace convoy
