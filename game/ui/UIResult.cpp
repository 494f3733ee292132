/*
 * Forwards show and hide calls to the win and lose panels and merges their state into single
 * answers. An unset panel is skipped and counts as neither clicked nor waiting.
 */
#include "game/ui/UIResult.h"

namespace convoy {

void UIResult::Show(ResultType resultType) {
    switch (resultType) {
    case ResultType::Lose:
        if (UILose* lose = m_UiLose.Get()) lose->Show();
        break;
    case ResultType::Win:
        if (UIWin* win = m_UiWin.Get()) win->Show();
        break;
    }
}

// Which panel was shown is not recorded, so both are told to hide.
void UIResult::Hide() {
    if (UIWin* win = m_UiWin.Get()) win->Hide();
    if (UILose* lose = m_UiLose.Get()) lose->Hide();
}

bool UIResult::IsClicked() const {
    const UIWin* win = m_UiWin.Get();
    const UILose* lose = m_UiLose.Get();
    return (win && win->IsClicked()) || (lose && lose->IsClicked());
}

bool UIResult::IsWaiting() const {
    const UIWin* win = m_UiWin.Get();
    const UILose* lose = m_UiLose.Get();
    return (win && win->IsWaiting()) || (lose && lose->IsWaiting());
}

} // namespace convoy
