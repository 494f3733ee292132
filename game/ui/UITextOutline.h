#pragma once
// Outline of a UI text. UI graphics have no property blocks, so the text gets a material of
// its own the first time (a copy of its shared one, or of the UI default), and one label's
// outline never changes another's.
#include "engine/core/Color32.h"
#include "engine/ui/Text.h"

namespace convoy {

class UITextOutline {
public:
    static void SetWidth(engine::Text& text, float width);
    static void SetColor(engine::Text& text, engine::Color32 color);
    // 0 and clear while never set.
    static float Width(const engine::Text& text);
    static engine::Color32 Color(const engine::Text& text);
};

} // namespace convoy
