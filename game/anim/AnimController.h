/*
 * Play() records the wanted state as m_NextState and starts the fade; Update() later makes it
 * m_CurrentState. CheckAnimationEnd() looks only at m_CurrentState, and only while the animator
 * reports that same state. When an animation ends, both states return to NONE_STATE, while a loop
 * keeps its state and raises the end threshold by one.
 */
#pragma once
// Drives an Animator's state machine by an enum of states, each mapped to a state name:
// cross-fades to a state, tracks when the fade has settled (one fade length after the
// animator entered the state), detects the end of the state's animation or of each loop,
// runs timed actions inside it and calls back at the end. The owner calls Update once a
// frame. The name table is kept by reference and walked in key order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/anim/InsetActionData.h"

namespace convoy {

template <class TAnimationState>
class AnimController {
public:
    using Callback = std::function<void()>;
    using StateNameList = std::map<TAnimationState, std::string>;
    using InsetActionDataList = std::shared_ptr<std::vector<InsetActionData>>;

    static constexpr float ANIM_SPEED_RAND_RANGE_MIN = 0.95f;
    static constexpr float ANIM_SPEED_RAND_RANGE_MAX = 1.05f;

    // The name table must outlive the controller, so do not pass a temporary. Hashes are taken
    // once here, and a state added to the table later has none, so Play() cannot fade to it.
    AnimController(engine::Animator* animator, TAnimationState noneState, const StateNameList& stateNameList, int layer,
                   bool keepAnimatorControllerStateOnDisable = false)
        : NONE_STATE(noneState), STATE_NAME_LIST(stateNameList), m_Animator(animator), m_NextState(noneState),
          m_CurrentState(noneState), m_Layer(layer) {
        if (animator) animator->SetKeepAnimatorStateOnDisable(keepAnimatorControllerStateOnDisable);
        for (const auto& [state, name] : STATE_NAME_LIST) STATE_HASH_NAME_LIST[state] = engine::Animator::StringToHash(name);
    }

    void Play(TAnimationState state, Callback endCallback = {}, bool force = false, bool immediately = false,
              float fixedTransitionDuration = 0, bool rootMotion = false, bool randomStart = false, float speed = 1,
              InsetActionDataList insetActionDataList = nullptr) {
        engine::Animator* animator = m_Animator.Get();
        if (!animator || !animator->sceneObject().activeInHierarchy()) return;
        // Lets an owner ask for the same state every frame without restarting it. An ignored
        // request also leaves the earlier end callback in place.
        if ((state == m_CurrentState || state == m_NextState) && !force) return;
        // Loops raise this threshold, so a change to another state starts again from 1.
        if (state != GetCurrentAnimationState()) m_AnimationNormalizedEndTime = 1;
        if (const auto hash = STATE_HASH_NAME_LIST.find(state); hash != STATE_HASH_NAME_LIST.end()) {
            m_EndCallback = std::move(endCallback);
            animator->SetApplyRootMotion(rootMotion);
            m_NextState = state;
            m_FixedTransitionDuration = fixedTransitionDuration;
            m_FixedTransitionDurationCount = 0;
            m_IsFixedTransitionDurationWaiting = true;
            animator->CrossFadeInFixedTime(hash->second, fixedTransitionDuration, m_Layer);
            // With randomStart the speed argument is ignored and a factor from 0.95 to 1.05 is
            // used.
            animator->SetSpeed(randomStart ? engine::Random::Range(ANIM_SPEED_RAND_RANGE_MIN, ANIM_SPEED_RAND_RANGE_MAX)
                                           : speed);
            m_InsetActionDataList = std::move(insetActionDataList);
        }
        // With no fade to wait for, the state becomes current here instead of in a later Update().
        if (fixedTransitionDuration <= 0 || immediately) {
            animator->Update(0);
            m_IsFixedTransitionDurationWaiting = false;
            m_CurrentState = m_NextState;
        }
    }

    void Update() {
        // Runs first because the end callback may call Play() or destroy the animator; the pointer
        // and the states are read only afterwards.
        CheckAnimationEnd();
        engine::Animator* animator = m_Animator.Get();
        if (!animator || m_CurrentState == m_NextState) return;
        const auto name = STATE_NAME_LIST.find(m_NextState);
        if (name == STATE_NAME_LIST.end()) return;
        if (!animator->GetCurrentAnimatorStateInfo(m_Layer).IsName(name->second)) return; // still fading there
        // Counts only from the frame in which the animator reports the new state. With a fade of
        // 0.25 and frames of 0.1, three calls add up to 0.3 and the fourth settles the state.
        if (m_FixedTransitionDuration > m_FixedTransitionDurationCount) {
            m_FixedTransitionDurationCount += engine::Time::deltaTime();
        } else {
            m_CurrentState = m_NextState;
            m_IsFixedTransitionDurationWaiting = false;
        }
    }

    void CheckAnimationEnd() {
        engine::Animator* animator = m_Animator.Get();
        if (!animator || m_CurrentState == NONE_STATE || GetCurrentAnimationState() != m_CurrentState) return;
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(m_Layer);
        const float t = info.normalizedTime;
        m_CurrentTime = t;
        // Runs before the end test, so an action due exactly at the end is still invoked before
        // the reset below.
        if (m_InsetActionDataList)
            for (auto& action : *m_InsetActionDataList)
                if (!action.Invoked() && t >= action.InvokeTime() * m_AnimationNormalizedEndTime) action.Invoke();
        if (t < m_AnimationNormalizedEndTime) return;
        if (info.loop) {
            // Normalized time keeps growing while looping: at 1.02 the threshold goes from 1 to 2,
            // and the callback next runs once time reaches 2.
            m_AnimationNormalizedEndTime += 1;
        } else {
            // Cleared before the callback, so that it can Play() the same state again without
            // force. It also keeps the end from being reported twice.
            m_NextState = NONE_STATE;
            m_CurrentState = NONE_STATE;
            m_AnimationNormalizedEndTime = 1;
        }
        if (m_InsetActionDataList)
            for (auto& action : *m_InsetActionDataList) action.Reset();
        // Called through a copy, because the callback may call Play(), which replaces
        // m_EndCallback while it is running. The callback must not destroy this controller, as
        // Update() still uses its members afterwards.
        if (Callback callback = m_EndCallback) callback();
    }

    // Asks the animator rather than the tracked fields, so during a fade the result can differ
    // from CurrentState(). It is NONE_STATE if the animator is gone or in a state missing from the
    // table.
    TAnimationState GetCurrentAnimationState() const {
        engine::Animator* animator = m_Animator.Get();
        if (!animator) return NONE_STATE;
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(m_Layer);
        for (const auto& [state, name] : STATE_NAME_LIST)
            if (info.IsName(name)) return state;
        return NONE_STATE;
    }

    void SetWeight(float weight) {
        if (engine::Animator* animator = m_Animator.Get()) animator->SetLayerWeight(m_Layer, weight);
    }

    // For the owner's use: no method here bases a decision on this flag.
    bool IsFixedTransitionDurationWaiting() const { return m_IsFixedTransitionDurationWaiting; }
    void SetIsFixedTransitionDurationWaiting(bool value) { m_IsFixedTransitionDurationWaiting = value; }
    TAnimationState CurrentState() const { return m_CurrentState; }
    void SetCurrentState(TAnimationState state) { m_CurrentState = state; }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    float CurrentTime() const { return m_CurrentTime; }
    void SetCurrentTime(float time) { m_CurrentTime = time; }
    TAnimationState NextState() const { return m_NextState; }
    float AnimationNormalizedEndTime() const { return m_AnimationNormalizedEndTime; }

    // The const value and the reference below make a controller non-assignable.
    const TAnimationState NONE_STATE;
    const StateNameList& STATE_NAME_LIST;
    std::map<TAnimationState, int> STATE_HASH_NAME_LIST;

private:
    // Each method fetches the pointer anew and checks it for null, so the controller may outlive
    // its animator.
    engine::Ref<engine::Animator> m_Animator;
    TAnimationState m_NextState;
    Callback m_EndCallback;
    float m_AnimationNormalizedEndTime = 0;
    float m_FixedTransitionDuration = 0;
    float m_FixedTransitionDurationCount = 0;
    InsetActionDataList m_InsetActionDataList;
    bool m_IsFixedTransitionDurationWaiting = false;
    TAnimationState m_CurrentState;
    int m_Layer;
    // Normalized time at the last end check, not seconds; after some loops it is above 1.
    float m_CurrentTime = 0;
};

} // namespace convoy
