/*
 * Reads and writes outline width and colour in a text's property block, under the ids from
 * TextOutline.
 */
#include "game/ui/TextMeshOutline.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "game/ui/TextOutline.h"

namespace convoy {

void TextMeshOutline::SetWidth(engine::TextMesh& text, float width) {
    engine::MaterialPropertyBlock block;
    // Loaded first, so that writing the block back keeps the colour and whatever else it holds.
    text.GetPropertyBlock(block);
    block.SetFloat(TextOutline::WidthId(), width);
    text.SetPropertyBlock(block);
}

void TextMeshOutline::SetColor(engine::TextMesh& text, engine::Color32 color) {
    engine::MaterialPropertyBlock block;
    // Same order as in SetWidth, here to keep the width.
    text.GetPropertyBlock(block);
    block.SetColor(TextOutline::ColorId(), color);
    text.SetPropertyBlock(block);
}

float TextMeshOutline::Width(const engine::TextMesh& text) {
    engine::MaterialPropertyBlock block;
    text.GetPropertyBlock(block);
    return block.values().GetFloat(TextOutline::WidthId());
}

engine::Color32 TextMeshOutline::Color(const engine::TextMesh& text) {
    engine::MaterialPropertyBlock block;
    text.GetPropertyBlock(block);
    return block.values().GetColor(TextOutline::ColorId());
}

} // namespace convoy
