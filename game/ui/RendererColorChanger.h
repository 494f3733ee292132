#pragma once
// Sets one colour on chosen colour properties of chosen material slots of several
// renderers, through property blocks so the materials themselves stay shared (a tank's
// body colour).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "game/effect/MaterialParametersChanger.h"

namespace convoy {

class RendererColorChanger : public engine::Behaviour {
public:
    class MaterialData {
    public:
        MaterialData() = default;
        MaterialData(int materialIndex, std::string propertyName)
            : m_MaterialIndex(materialIndex), m_PropertyName(std::move(propertyName)) {}
        int MaterialIndex() const { return m_MaterialIndex; }
        const std::string& PropertyName() const { return m_PropertyName; }
        // The shader property id of the name, looked up on first use.
        int PropertyId() const;

    private:
        int m_MaterialIndex = 0;
        std::string m_PropertyName;
        mutable std::optional<int> m_PropertyId;
    };

    class ColorData {
    public:
        ColorData() = default;
        ColorData(engine::Renderer* renderer, std::vector<MaterialData> materialDataList)
            : m_Renderer(renderer), m_MaterialDataList(std::move(materialDataList)) {}

        engine::Renderer* Renderer() const { return m_Renderer.Get(); }
        const std::vector<MaterialData>& MaterialDataList() const { return m_MaterialDataList; }
        // Made in Block mode on the first SetColor that finds the renderer.
        const MaterialParametersChanger* Changer() const { return m_MaterialParametersChanger.get(); }

    private:
        friend class RendererColorChanger;
        engine::Ref<engine::Renderer> m_Renderer;
        std::vector<MaterialData> m_MaterialDataList;
        std::unique_ptr<MaterialParametersChanger> m_MaterialParametersChanger;
    };

    // Editor-set.
    void SetColorDataList(std::vector<ColorData> list) { m_ColorDataList = std::move(list); }
    const std::vector<ColorData>& ColorDataList() const { return m_ColorDataList; }

    void SetColor(engine::Color32 color);

    void OnDestroy() override;

private:
    static void SetColor(MaterialParametersChanger* changer, const std::vector<MaterialData>& materialDataList,
                         engine::Color32 color);

    std::vector<ColorData> m_ColorDataList;
};

} // namespace convoy
