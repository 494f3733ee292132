#include "game/camera/VcamOffsetLerp.h"

#include "engine/core/Mathf.h"

namespace convoy {

void VcamOffsetLerp::Awake() {
    engine::CameraExtension::Awake();
    // The interpolator rests on the start offset; the camera itself stays unmoved until a weight is set.
    m_OffsetLerp.SetValue(m_StartOffset);
}

void VcamOffsetLerp::SetWeight(float weight) {
    m_Weight = engine::Mathf::Clamp01(weight);
    const engine::Vector3 target = m_StartOffset + (m_EndOffset - m_StartOffset) * m_Weight;
    m_OffsetLerp.Start(m_OffsetLerp.Value(), target, m_MoveTime, nullptr);
}

void VcamOffsetLerp::Update() {
    if (!m_OffsetLerp.IsLerp()) return;
    m_OffsetLerp.Update();
    m_Offset = m_OffsetLerp.Value();
}

void VcamOffsetLerp::PostPipelineStageCallback(engine::VirtualCamera&, engine::CameraStage stage,
                                               engine::CameraState& state, float) {
    if (stage == engine::CameraStage::Body) state.positionCorrection += m_Offset;
}

} // namespace convoy
