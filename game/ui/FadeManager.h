#pragma once
// The screen cover's progress (1 covered, 0 clear), moved towards a target at 4 units a
// second. ScreenFadeUI shows it; the game state machine drives it.
#include "common/singleton/SingletonBehaviour.h"
#include "common/state/StateManager.h"

namespace convoy {

class FadeManager : public SingletonBehaviour<FadeManager> {
public:
    enum State : int { None = 0, Fading = 1 };

    // The Fading state is registered here rather than on start, so a StartFade that comes
    // before the manager's first frame still runs.
    FadeManager();

    void StartFade(float targetProgress);
    bool IsFading() const { return m_StateManager.CurrState() == Fading; }
    float Progress() const { return m_Progress; }

    void Update() override;

private:
    int FadingState();

    StateManager<int> m_StateManager;
    float m_Progress = 1.0f;
    float m_startProgress = 0.0f;
    float m_targetProgress = 0.0f;
    float m_Duration = 0.0f;
    float m_Elapsed = 0.0f;
};

} // namespace convoy
