/*
 * Update runs the cached function of the current state and passes its result to SetCurrState,
 * which caches the function for the next round. The functions sit in a map that is either owned
 * here or lent by the caller, and a lent map must outlive this object.
 */
#pragma once
// A state machine whose function is looked up only when the state value changes, with
// optional chaining of state changes inside one Update.
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

namespace convoy {

template <class TKey>
class StateManager {
public:
    using StateFunc = std::function<TKey()>;
    using FuncMap = std::map<TKey, StateFunc>;

    StateManager() : m_Owned(std::make_unique<FuncMap>()), m_StateFuncs(m_Owned.get()) {}
    // Uses the caller's dictionary in place.
    explicit StateManager(FuncMap& funcs) : m_StateFuncs(&funcs) {}

    TKey CurrState() const { return m_CurrState; }
    void SetCurrState(TKey value) {
        // Recorded even when the value stays the same, so IsChangedState turns false once a state
        // returns itself.
        m_PrevState = m_CurrState;
        if (value == m_CurrState) return;
        m_CurrState = value;
        auto it = m_StateFuncs->find(value);
        m_StateFunc = it != m_StateFuncs->end() ? it->second : StateFunc{};
    }
    TKey PrevState() const { return m_PrevState; }
    bool IsChangedState() const { return m_CurrState != m_PrevState; }

    void Update() {
        // With immediate execution on, if 1 returns 2 and 2 returns itself, both run in this
        // Update and the loop ends.
        do {
            if (!m_StateFunc) return;
            // Run a copy, since the function may itself call SetCurrState and replace m_StateFunc.
            StateFunc func = m_StateFunc;
            SetCurrState(func());
        } while (IsExecutionNextState());
    }

    void AddState(TKey key, StateFunc func) {
        if (m_StateFuncs->count(key)) {
            engine::Log::Error(engine::Format("既に状態が登録されています. State[{0}]", key));
            return;
        }
        m_StateFuncs->emplace(key, std::move(func));
    }
    void RemoveState(TKey key) { m_StateFuncs->erase(key); }
    bool ExistState(TKey key) const { return m_StateFuncs->count(key) > 0; }
    void ClearStates() { m_StateFuncs->clear(); }
    void SetImmediateExecution(bool on) { m_IsImmediateExecution = on; }
    bool IsExecutionNextState() const { return m_IsImmediateExecution && IsChangedState(); }

private:
    std::unique_ptr<FuncMap> m_Owned;
    FuncMap* m_StateFuncs;
    TKey m_CurrState{};
    TKey m_PrevState{};
    StateFunc m_StateFunc;
    bool m_IsImmediateExecution = false;
};

} // namespace convoy
