/*
 * Blends linearly between the two offsets and adds the result only at the Finalize stage: left -2,
 * right 4 and value 0.25 give a shift of -0.5 along the reference's x axis.
 */
#include "game/camera/VcamSwingX.h"

#include "engine/core/Mathf.h"

namespace convoy {

void VcamSwingX::SetValue(float value) { m_Value = engine::Mathf::Clamp01(value); }

void VcamSwingX::PostPipelineStageCallback(engine::VirtualCamera&, engine::CameraStage stage,
                                           engine::CameraState& state, float) {
    if (stage != engine::CameraStage::Finalize) return;
    engine::Transform* reference = m_RotReference.Get();
    if (!reference) return;
    const float x = m_LeftPosX + (m_RightPosX - m_LeftPosX) * engine::Mathf::Clamp01(m_Value);
    state.positionCorrection += reference->rotation() * engine::Vector3(x, 0.0f, 0.0f);
}

} // namespace convoy
