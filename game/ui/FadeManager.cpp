/*
 * Moves a progress value linearly to a target. StartFade captures start, target and duration and
 * selects the state; Update then drives FadingState, which adds up frame time until the duration
 * is reached.
 */
#include "game/ui/FadeManager.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace convoy {

namespace {
// A full fade from clear to covered takes a quarter of a second.
constexpr float kSecondsPerProgress = 0.25f;
} // namespace

FadeManager::FadeManager() { m_StateManager.AddState(Fading, [this] { return FadingState(); }); }

void FadeManager::StartFade(float targetProgress) {
    m_Elapsed = 0.0f;
    m_startProgress = m_Progress;
    m_targetProgress = targetProgress;
    // Time follows distance: 1 to 0 takes 0.25 s, 0.5 to 0 takes 0.125 s.
    m_Duration = std::fabs(m_Progress - targetProgress) * kSecondsPerProgress;
    if (m_Duration <= 0.0f) m_Progress = targetProgress;
    m_StateManager.SetCurrState(targetProgress != m_startProgress ? Fading : None);
}

void FadeManager::Update() { m_StateManager.Update(); }

int FadeManager::FadingState() {
    // Tested before time is added, so the step that reaches the target still returns Fading and
    // the next one returns None. Past this test m_Duration is above zero and can divide.
    if (m_Elapsed >= m_Duration) {
        m_Progress = m_targetProgress;
        return None;
    }
    m_Elapsed += engine::Time::deltaTime();
    m_Progress = m_startProgress +
                 (m_targetProgress - m_startProgress) * engine::Mathf::Clamp01(m_Elapsed / m_Duration);
    return Fading;
}

} // namespace convoy
