#pragma once
// Tints colour properties of renderers' material slots from level bands, through property
// blocks so the material assets stay untouched; driven only through Change.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "game/effect/MaterialParametersChanger.h"
#include "game/stage/object/LevelColorDataList.h"

namespace convoy {

class LevelColorChanger : public engine::Behaviour {
public:
    class MaterialData {
    public:
        MaterialData() = default;
        MaterialData(int materialIndex, std::string propertyName)
            : m_MaterialIndex(materialIndex), m_PropertyName(std::move(propertyName)) {}
        int MaterialIndex() const { return m_MaterialIndex; }
        const std::string& PropertyName() const { return m_PropertyName; }
        // Looked up from the name on first use, then kept.
        int PropertyId() const;

    private:
        int m_MaterialIndex = 0;
        std::string m_PropertyName;
        mutable std::optional<int> m_PropertyId;
    };

    class ColorData {
    public:
        ColorData() = default;
        ColorData(engine::Renderer* renderer, std::vector<MaterialData> materialDataList,
                  std::shared_ptr<const convoy::LevelColorDataList> levelColorDataList)
            : m_Renderer(renderer), m_MaterialDataList(std::move(materialDataList)),
              m_LevelColorDataList(std::move(levelColorDataList)) {}

        engine::Renderer* Renderer() const { return m_Renderer.Get(); }
        const std::vector<MaterialData>& MaterialDataList() const { return m_MaterialDataList; }
        const std::shared_ptr<const convoy::LevelColorDataList>& LevelColorDataList() const {
            return m_LevelColorDataList;
        }
        // Made for the renderer in Block mode on the first Change that finds the renderer.
        const MaterialParametersChanger* Changer() const { return m_MaterialParametersChanger.get(); }

    private:
        friend class LevelColorChanger;
        engine::Ref<engine::Renderer> m_Renderer;
        std::vector<MaterialData> m_MaterialDataList;
        std::shared_ptr<const convoy::LevelColorDataList> m_LevelColorDataList;
        std::unique_ptr<MaterialParametersChanger> m_MaterialParametersChanger;
    };

    // Editor-set.
    void SetColorDataList(std::vector<ColorData> list) { m_ColorDataList = std::move(list); }
    const std::vector<ColorData>& ColorDataList() const { return m_ColorDataList; }

    // Without entries nothing changes, Level included. An entry whose renderer is gone is
    // passed over; the others are still tinted.
    void Change(int level);
    int Level() const { return m_Level; }

    // Sets the band colour of currentLevel on every listed slot and property (slot indices
    // are range-checked). Does nothing without a changer, bands or materials.
    static void SetColor(MaterialParametersChanger* materialParametersChanger,
                         const convoy::LevelColorDataList* levelColorDataList,
                         const std::vector<MaterialData>* materialDataList, int currentLevel);

private:
    std::vector<ColorData> m_ColorDataList;
    int m_Level = 0;
};

} // namespace convoy
