/*
 * Plays the title's motion and colour change together and polls both each frame until they are
 * over. Show does not clear _isEnd, so after a finished run Init must be called before Show for
 * EndEvent to be raised again.
 */
#include "game/ui/UIResultTitle.h"

namespace convoy {

void UIResultTitle::Init() {
    _isShow = false;
    _isEnd = false;
}

void UIResultTitle::Show() {
    if (RepetitiveAffectedObjectTransform* motion = _repetitiveAffectedObjectTransform.Get()) {
        motion->ResetToDefault();
        motion->SetActive(true);
    }
    if (UIMaskableGraphicColorChanger* changer = _uiMaskableGraphicColorChanger.Get()) {
        changer->ChangeStop();
        changer->DefaultColorReset();
        changer->ChangeStart();
    }
    _isShow = true;
}

void UIResultTitle::Update() {
    if (_isEnd || !_isShow) return;
    const RepetitiveAffectedObjectTransform* motion = _repetitiveAffectedObjectTransform.Get();
    const UIMaskableGraphicColorChanger* changer = _uiMaskableGraphicColorChanger.Get();
    // The longer of the two decides the end; an unset one never delays it.
    if (motion && motion->IsActive()) return;
    if (changer && changer->IsChanging()) return;
    EndEvent.Raise();
    _isEnd = true;
}

} // namespace convoy
