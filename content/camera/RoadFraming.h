#pragma once
// Keeps the road framed: the run camera follows the squad sideways only partly, so at the
// road's edge the far gate of a row stays in view instead of a screen of grass. It shifts
// both where the camera stands and where it looks, so the view only slides and never turns.
#include <functional>

#include "engine/camera/CameraExtension.h"

namespace convoy::content {

class RoadFraming : public engine::CameraExtension {
public:
    // 1 follows the squad all the way sideways, 0 holds the road's middle.
    void SetFollowShare(float share) { m_FollowShare = share; }
    float FollowShare() const { return m_FollowShare; }
    // Where the road's middle is; unset: x = 0.
    void SetRoadCentre(std::function<float()> centre) { m_RoadCentre = std::move(centre); }

    void PostPipelineStageCallback(engine::VirtualCamera& vcam, engine::CameraStage stage,
                                   engine::CameraState& state, float deltaTime) override;

private:
    float m_FollowShare = 1.0f;
    std::function<float()> m_RoadCentre;
};

} // namespace convoy::content
