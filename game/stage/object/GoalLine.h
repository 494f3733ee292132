#pragma once
// The finish strip right after the main road. The first tank of the squad to touch it plays the
// goal particles, once per scene load. It does not end the stage: that is the squad's status.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace convoy {

class HitArea;
class MaterialParametersChanger;
class ParticlePlayer;

class GoalLine : public engine::Behaviour {
public:
    static inline const int MAIN_TEXTURE_TILING_ID = engine::Shader::PropertyToID("_BaseMap_ST");

    GoalLine();
    ~GoalLine() override;

    void Awake() override;
    void OnDestroy() override;

    void OnHit(engine::Transform* hitTarget, engine::Vector3 hitPoint);
    void SetWidth(float width);
    void SetLength(float length);
    void Set(float width, float length);
    void SetActive(bool isActive);

    float Width() const { return m_WidthValue; }
    // Depth along the road; the course builder places the line and what follows by it.
    float Length() const { return m_LengthValue; }
    bool IsHit() const { return m_IsHit; }
    bool IsActive() const { return m_IsActive; }

    engine::Event<> OnGoalBeginEvent;

    // Editor-set.
    float m_EditorWidth = 1.0f;
    float m_EditorLength = 1.0f;
    engine::Ref<engine::Transform> m_Root;
    engine::Ref<HitArea> m_HitArea;
    engine::Ref<engine::Renderer> m_Renderer;
    engine::Ref<ParticlePlayer> m_GoalParticle;

private:
    // The surface texture repeats once per unit of width and of length.
    void SetTiling(float width, float length);

    std::unique_ptr<MaterialParametersChanger> m_Material;
    float m_WidthValue = 0.0f;
    float m_LengthValue = 0.0f;
    bool m_IsHit = false;
    bool m_IsActive = false;
};

} // namespace convoy
