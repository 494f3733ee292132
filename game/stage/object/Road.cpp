/*
 * Sizes and tints a road segment. Width scales the centre piece and moves the two sides, length
 * stretches the road's own transform and retiles the centre, and colours go through one
 * property-block changer per renderer. Awake makes those changers, so tiling and colour calls made
 * before it have no effect.
 */
#include "game/stage/object/Road.h"

#include "engine/core/Vector4.h"
#include "game/effect/MaterialParametersChanger.h"

namespace convoy {

Road::Road() = default;
Road::~Road() = default;

std::unique_ptr<MaterialParametersChanger> Road::MakeChanger(const engine::Ref<engine::Renderer>& renderer) {
    if (!renderer) return nullptr;
    return std::make_unique<MaterialParametersChanger>(*renderer, MaterialParametersChanger::UseMode::Block);
}

void Road::Awake() {
    m_WidthValue = m_EditorWidth;
    m_LengthValue = m_EditorLength;
    if (m_CenterMaterial) {
        m_CenterMaterial->Destroy();
        m_CenterMaterial.reset();
    }
    m_CenterMaterial = MakeChanger(m_CenterRenderer);
    // Needs the centre changer made just above. Only the tiling is applied here; the transforms
    // keep their authored size until SetWidth or SetLength.
    SetTiling(m_EditorLength);
    m_LeftMaterial = MakeChanger(m_LeftRenderer);
    m_RightMaterial = MakeChanger(m_RightRenderer);
}

void Road::OnDestroy() {
    for (auto* changer : {&m_CenterMaterial, &m_LeftMaterial, &m_RightMaterial}) {
        if (*changer) (*changer)->Destroy();
        changer->reset();
    }
}

void Road::SetTiling(float length) {
    // Once across, and one repeat per loop length along.
    if (m_CenterMaterial)
        m_CenterMaterial->SetVector(MAIN_TEXTURE_TILING_ID, engine::Vector4(1, length / m_LoopLength, 0, 0));
}

void Road::SetWidth(float width) {
    // Unless all three parts are set, the width is left as it was, the stored value included.
    if (!m_Center || !m_Left || !m_Right) return;
    engine::Vector3 scale = m_Center->localScale();
    scale.x = width;
    m_Center->SetLocalScale(scale);
    engine::Vector3 left = m_Left->localPosition();
    // The sides are moved, not scaled: a width of 6 puts them at x -3 and 3.
    left.x = width * -0.5f;
    m_Left->SetLocalPosition(left);
    engine::Vector3 right = m_Right->localPosition();
    right.x = width * 0.5f;
    m_Right->SetLocalPosition(right);
    m_WidthValue = width;
}

void Road::SetLength(float length) {
    engine::Vector3 scale = transform().localScale();
    scale.z = length;
    transform().SetLocalScale(scale);
    // Stretching the road would stretch its texture too, so the repeats are recalculated: length
    // 30 with a loop length of 10 tiles 3 times.
    SetTiling(length);
    m_LengthValue = length;
}

void Road::Set(float width, float length) {
    SetWidth(width);
    SetLength(length);
}

void Road::SetCenterColor(engine::Color32 color) {
    // Without a changer the colour is dropped, not kept for later.
    if (m_CenterMaterial) m_CenterMaterial->SetColor(COLOR_ID, color);
}

void Road::SetSideColor(engine::Color32 color) {
    SetSideColor(color, color);
}

void Road::SetSideColor(engine::Color32 leftColor, engine::Color32 rightColor) {
    if (m_LeftMaterial) m_LeftMaterial->SetColor(COLOR_ID, leftColor);
    if (m_RightMaterial) m_RightMaterial->SetColor(COLOR_ID, rightColor);
}

} // namespace convoy
