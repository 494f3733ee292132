/*
 * Keeps the finish strip's size, surface tiling and one-shot goal reaction in step. Awake copies
 * the editor size, makes the property-block changer and subscribes to the hit area; a reported hit
 * then has to pass the guards in OnHit before the particles play and OnGoalBeginEvent is raised.
 * Hits are ignored until SetActive(true), because m_IsActive starts out false.
 */
#include "game/stage/object/GoalLine.h"

#include "engine/core/Vector4.h"
#include "engine/scene/SceneObject.h"
#include "game/effect/MaterialParametersChanger.h"
#include "game/effect/ParticlePlayer.h"
#include "game/stage/object/HitArea.h"
#include "game/stage/object/HitTargetInterfaces.h"

namespace convoy {

// Both are defined here because the header only forward-declares MaterialParametersChanger, and
// unique_ptr needs the complete type to delete it.
GoalLine::GoalLine() = default;
GoalLine::~GoalLine() = default;

void GoalLine::Awake() {
    m_WidthValue = m_EditorWidth;
    m_LengthValue = m_EditorLength;
    m_IsHit = false;
    if (m_Material) {
        m_Material->Destroy();
        m_Material.reset();
    }
    if (m_Renderer)
        m_Material = std::make_unique<MaterialParametersChanger>(*m_Renderer,
                                                                 MaterialParametersChanger::UseMode::Block);
    // Has to follow the creation of the changer, since SetTiling does nothing without one. The
    // root's scale is left alone here.
    SetTiling(m_EditorWidth, m_EditorLength);
    if (m_HitArea) m_HitArea->OnHitEvent.Add(this, &GoalLine::OnHit);
    if (m_GoalParticle) m_GoalParticle->Stop();
}

void GoalLine::OnDestroy() {
    if (m_Material) {
        m_Material->Destroy();
        m_Material.reset();
    }
    if (m_HitArea) m_HitArea->OnHitEvent.Remove(this, &GoalLine::OnHit);
}

void GoalLine::OnHit(engine::Transform* hitTarget, engine::Vector3 /*hitPoint*/) {
    if (!m_IsActive || m_IsHit || !hitTarget) return;
    if (!hitTarget->sceneObject().GetComponent<IGoalTarget>()) return;
    if (m_GoalParticle) m_GoalParticle->Play();
    OnGoalBeginEvent.Raise();
    // Set after the event, so a handler that reads IsHit() still sees false.
    m_IsHit = true;
}

void GoalLine::SetTiling(float width, float length) {
    if (m_Material) m_Material->SetVector(MAIN_TEXTURE_TILING_ID, engine::Vector4(width, length, 0, 0));
}

void GoalLine::SetWidth(float width) {
    if (m_Root) {
        engine::Vector3 scale = m_Root->localScale();
        scale.x = width;
        m_Root->SetLocalScale(scale);
    }
    SetTiling(width, m_LengthValue);
    m_WidthValue = width;
}

void GoalLine::SetLength(float length) {
    if (m_Root) {
        engine::Vector3 scale = m_Root->localScale();
        scale.z = length;
        m_Root->SetLocalScale(scale);
    }
    SetTiling(m_WidthValue, length);
    m_LengthValue = length;
}

void GoalLine::Set(float width, float length) {
    SetWidth(width);
    SetLength(length);
}

void GoalLine::SetActive(bool isActive) {
    m_IsActive = isActive;
    if (m_HitArea) m_HitArea->SetActive(isActive);
}

} // namespace convoy
