#pragma once
// Moves its virtual camera by an offset that glides between a start and an end offset as the
// weight changes. The offset is added after the body stage, so the aim looks from the moved
// position.
#include "engine/camera/CameraExtension.h"
#include "engine/core/Vector3.h"
#include "game/anim/Vector3Lerp.h"

namespace convoy {

class VcamOffsetLerp : public engine::CameraExtension {
public:
    // Editor-set.
    void SetStartOffset(const engine::Vector3& offset) { m_StartOffset = offset; }
    void SetEndOffset(const engine::Vector3& offset) { m_EndOffset = offset; }
    void SetMoveTime(float seconds) { m_MoveTime = seconds; }

    // Glides from where the offset stands to the offset of `weight` (clamped to [0, 1]).
    void SetWeight(float weight);

    float Weight() const { return m_Weight; }
    const engine::Vector3& Offset() const { return m_Offset; }

    void Awake() override;
    void Update() override;
    void PostPipelineStageCallback(engine::VirtualCamera& vcam, engine::CameraStage stage,
                                   engine::CameraState& state, float deltaTime) override;

private:
    engine::Vector3 m_StartOffset;
    engine::Vector3 m_EndOffset;
    float m_MoveTime = 0.0f;
    float m_Weight = 0.0f;
    engine::Vector3 m_Offset;
    Vector3Lerp m_OffsetLerp;
};

} // namespace convoy
