/*
 * Starts the colour change from the default colour and passes colours to the sprite renderer, if
 * set.
 */
#include "game/ui/UISpriteRendererColorChanger.h"

namespace convoy {

void UISpriteRendererColorChanger::Start() {
    DefaultColorReset();
    ChangeStart();
}

void UISpriteRendererColorChanger::Apply(engine::Color32 color) {
    if (engine::SpriteRenderer* renderer = _graphic.Get()) renderer->SetColor(color);
}

} // namespace convoy
