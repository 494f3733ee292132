#pragma once
// The result screen: a win panel and a lose panel, one of which is shown when a level ends.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/ui/UILose.h"
#include "game/ui/UIWin.h"

namespace convoy {

class UIResult : public engine::Behaviour {
public:
    enum class ResultType : int { Win = 0, Lose = 1 };

    // Shows the panel of that result; a value that names neither shows nothing.
    void Show(ResultType resultType);
    // Hides both panels.
    void Hide();
    // Either panel was tapped.
    bool IsClicked() const;
    // Either panel is still fading.
    bool IsWaiting() const;

    UIWin* UiWin() const { return m_UiWin.Get(); }
    UILose* UiLose() const { return m_UiLose.Get(); }
    // Editor-set.
    void SetUiWin(UIWin* win) { m_UiWin = win; }
    void SetUiLose(UILose* lose) { m_UiLose = lose; }

private:
    engine::Ref<UIWin> m_UiWin;
    engine::Ref<UILose> m_UiLose;
};

} // namespace convoy
