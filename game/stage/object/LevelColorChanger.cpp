/*
 * Pushes the band colour of a level onto renderers. Change walks the entries, makes a
 * property-block changer the first time an entry's renderer is present, and hands it to the static
 * SetColor, which looks the colour up once and writes it to each listed slot and property.
 */
#include "game/stage/object/LevelColorChanger.h"

#include "engine/render/Shader.h"

namespace convoy {

int LevelColorChanger::MaterialData::PropertyId() const {
    if (!m_PropertyId) m_PropertyId = engine::Shader::PropertyToID(m_PropertyName);
    return *m_PropertyId;
}

void LevelColorChanger::Change(int level) {
    if (m_ColorDataList.empty()) return;
    // Stored even when no entry below ends up being tinted.
    m_Level = level;
    for (auto& data : m_ColorDataList) {
        engine::Renderer* renderer = data.m_Renderer.Get();
        if (renderer && !data.m_MaterialParametersChanger)
            data.m_MaterialParametersChanger =
                std::make_unique<MaterialParametersChanger>(renderer, MaterialParametersChanger::UseMode::Block);
        // A changer whose renderer has gone has nothing left to tint.
        MaterialParametersChanger* changer = renderer ? data.m_MaterialParametersChanger.get() : nullptr;
        SetColor(changer, data.m_LevelColorDataList.get(), &data.m_MaterialDataList, level);
    }
}

void LevelColorChanger::SetColor(MaterialParametersChanger* materialParametersChanger,
                                 const convoy::LevelColorDataList* levelColorDataList,
                                 const std::vector<MaterialData>* materialDataList, int currentLevel) {
    if (!materialParametersChanger || !levelColorDataList || !materialDataList || materialDataList->empty()) return;
    engine::Color32 color;
    // Only an empty band list stops here. A level below the first band still succeeds, so the
    // slots are set to (0, 0, 0, 0).
    if (!levelColorDataList->TryGetColor(currentLevel, color)) return;
    for (const auto& material : *materialDataList)
        materialParametersChanger->SetColor(material.MaterialIndex(), material.PropertyId(), color, false);
}

} // namespace convoy
