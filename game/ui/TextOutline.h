#pragma once
// Outline width and colour of a label's text travel as shader values that the text shaders
// read: a world text carries them in its renderer's property block (TextMeshOutline), a UI
// text in a material of its own (UITextOutline). These are the property ids both use.
#include "engine/render/Shader.h"

namespace convoy {

class TextOutline {
public:
    static int WidthId() {
        static const int id = engine::Shader::PropertyToID("_OutlineWidth");
        return id;
    }
    static int ColorId() {
        static const int id = engine::Shader::PropertyToID("_OutlineColor");
        return id;
    }
};

} // namespace convoy
