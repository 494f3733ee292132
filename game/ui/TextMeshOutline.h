#pragma once
// Outline of a world text, kept in its renderer's property block so that the shared font
// material stays untouched.
#include "engine/core/Color32.h"
#include "engine/render/TextMesh.h"

namespace convoy {

class TextMeshOutline {
public:
    static void SetWidth(engine::TextMesh& text, float width);
    static void SetColor(engine::TextMesh& text, engine::Color32 color);
    // 0 and clear while never set.
    static float Width(const engine::TextMesh& text);
    static engine::Color32 Color(const engine::TextMesh& text);
};

} // namespace convoy
