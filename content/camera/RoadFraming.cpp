#include "content/camera/RoadFraming.h"

#include "engine/camera/VirtualCamera.h"

namespace convoy::content {

void RoadFraming::PostPipelineStageCallback(engine::VirtualCamera& vcam, engine::CameraStage stage,
                                            engine::CameraState& state, float) {
    // After the body, before the aim: the aim then looks along the shifted line.
    if (stage != engine::CameraStage::Body || !vcam.follow()) return;
    const float centre = m_RoadCentre ? m_RoadCentre() : 0.0f;
    const float keep = 1.0f - m_FollowShare;
    // The body stands at the damped target plus the offset: undo that share of the target's side step.
    const float standX = state.rawPosition.x - vcam.body().followOffset.x;
    state.positionCorrection.x -= keep * (standX - centre);
    if (state.hasLookAt) state.referenceLookAt.x -= keep * (state.referenceLookAt.x - centre);
}

} // namespace convoy::content
