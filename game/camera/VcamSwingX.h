#pragma once
// Shifts its virtual camera sideways between a left and a right position, along the right
// axis of a reference transform, as a last correction.
#include "engine/camera/CameraExtension.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace convoy {

class VcamSwingX : public engine::CameraExtension {
public:
    // Editor-set.
    void SetRotReference(engine::Transform* reference) { m_RotReference = reference; }
    void SetLeftPosX(float x) { m_LeftPosX = x; }
    void SetRightPosX(float x) { m_RightPosX = x; }

    // 0 = left, 1 = right; clamped. Takes effect at the next camera update.
    void SetValue(float value);
    float Value() const { return m_Value; }

    void PostPipelineStageCallback(engine::VirtualCamera& vcam, engine::CameraStage stage,
                                   engine::CameraState& state, float deltaTime) override;

private:
    engine::Ref<engine::Transform> m_RotReference;
    float m_LeftPosX = 0.0f;
    float m_RightPosX = 0.0f;
    float m_Value = 0.5f;
};

} // namespace convoy
