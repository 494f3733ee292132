/*
 * Starts the inherited colour change from the engine callbacks when play-on-awake is set, and
 * writes colours to the graphic if there is one.
 */
#include "game/ui/UIMaskableGraphicColorChanger.h"

namespace convoy {

void UIMaskableGraphicColorChanger::Start() {
    DefaultColorReset();
    if (_playOnAwake) ChangeStart();
}

void UIMaskableGraphicColorChanger::OnEnable() {
    if (_playOnAwake) ChangeStart();
}

void UIMaskableGraphicColorChanger::Apply(engine::Color32 color) {
    if (engine::MaskableGraphic* graphic = _graphic.Get()) graphic->SetColor(color);
}

} // namespace convoy
