/*
 * Pushes one colour to the listed renderers, each through its own MaterialParametersChanger. The
 * public SetColor walks the entries, makes missing changers and hands them to the private
 * overload, which writes one property per material entry. OnDestroy shuts the changers down.
 */
#include "game/ui/RendererColorChanger.h"

#include "engine/render/Shader.h"

namespace convoy {

int RendererColorChanger::MaterialData::PropertyId() const {
    // The optional tells "not looked up yet" apart from every possible id, 0 included.
    if (!m_PropertyId) m_PropertyId = engine::Shader::PropertyToID(m_PropertyName);
    return *m_PropertyId;
}

void RendererColorChanger::SetColor(engine::Color32 color) {
    for (ColorData& data : m_ColorDataList) {
        engine::Renderer* renderer = data.m_Renderer.Get();
        // An entry whose renderer is gone has nothing to colour.
        if (!renderer) continue;
        // Kept in the entry, so later colour changes reuse it.
        if (!data.m_MaterialParametersChanger)
            data.m_MaterialParametersChanger =
                std::make_unique<MaterialParametersChanger>(renderer, MaterialParametersChanger::UseMode::Block);
        SetColor(data.m_MaterialParametersChanger.get(), data.m_MaterialDataList, color);
    }
}

void RendererColorChanger::SetColor(MaterialParametersChanger* changer, const std::vector<MaterialData>& materialDataList,
                                    engine::Color32 color) {
    if (!changer || materialDataList.empty()) return;
    for (const MaterialData& material : materialDataList)
        changer->SetColor(material.MaterialIndex(), material.PropertyId(), color, false);
}

void RendererColorChanger::OnDestroy() {
    // An entry that was never coloured has no changer to destroy.
    for (ColorData& data : m_ColorDataList)
        if (data.m_Renderer && data.m_MaterialParametersChanger) data.m_MaterialParametersChanger->Destroy();
}

} // namespace convoy
