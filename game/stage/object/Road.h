#pragma once
// A stretchable road piece: a centre strip between a left and a right border. The model is one
// unit long on its local z from its origin, so a length L spans [0, L] in the parent and pieces
// abut. Stretching keeps the centre texture at one repeat per m_LoopLength, and all three parts
// are tinted through property blocks, leaving the shared materials alone.
#include <memory>

#include "engine/core/Color32.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace convoy {

class MaterialParametersChanger;

class Road : public engine::Behaviour {
public:
    static inline const int MAIN_TEXTURE_TILING_ID = engine::Shader::PropertyToID("_BaseMap_ST");
    static inline const int COLOR_ID = engine::Shader::PropertyToID("_BaseColor");

    Road();
    ~Road() override;

    void Awake() override;
    void OnDestroy() override;

    // Needs the strip and both borders; otherwise nothing changes.
    void SetWidth(float width);
    void SetLength(float length);
    void Set(float width, float length);
    void SetCenterColor(engine::Color32 color);
    void SetSideColor(engine::Color32 color);
    void SetSideColor(engine::Color32 leftColor, engine::Color32 rightColor);

    float Width() const { return m_WidthValue; }
    float Length() const { return m_LengthValue; }

    // Editor-set.
    float m_EditorWidth = 1.0f;
    float m_EditorLength = 1.0f;
    float m_LoopLength = 1.0f;
    engine::Ref<engine::Transform> m_Center;
    engine::Ref<engine::Renderer> m_CenterRenderer;
    engine::Ref<engine::Transform> m_Left;
    engine::Ref<engine::Renderer> m_LeftRenderer;
    engine::Ref<engine::Transform> m_Right;
    engine::Ref<engine::Renderer> m_RightRenderer;

private:
    std::unique_ptr<MaterialParametersChanger> MakeChanger(const engine::Ref<engine::Renderer>& renderer);
    void SetTiling(float length);

    std::unique_ptr<MaterialParametersChanger> m_CenterMaterial;
    std::unique_ptr<MaterialParametersChanger> m_LeftMaterial;
    std::unique_ptr<MaterialParametersChanger> m_RightMaterial;
    float m_WidthValue = 0.0f;
    float m_LengthValue = 0.0f;
};

} // namespace convoy
