#pragma once
// Shakes its virtual camera for a fixed time through the camera's own noise stage: the
// noise runs all the time, and a shake only turns its amplitude up and back down to 0.
#include <memory>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/NoiseSettings.h"
#include "engine/core/Ref.h"

namespace convoy {

class VcamShake : public engine::CameraExtension {
public:
    // Editor-set; read on creation (profile, pivot, frequency gain) and by StartShake (amplitude).
    void SetNoiseProfile(std::shared_ptr<const engine::NoiseSettings> profile) { m_NoiseProfile = std::move(profile); }
    void SetTime(float seconds) { m_Time = seconds; }
    void SetPivotOffset(const engine::Vector3& offset) { m_PivotOffset = offset; }
    void SetAmplitudeGain(float gain) { m_AmplitudeGain = gain; }
    void SetFrequencyGain(float gain) { m_FrequencyGain = gain; }

    // Restarts the time when a shake already runs.
    void StartShake();
    void StopShake();
    bool IsShake() const { return m_IsShake; }
    float TimeCount() const { return m_TimeCount; }

    // Sets up the noise stage instead of joining the pipeline: the shaking is all the noise stage's.
    void Awake() override;
    void Update() override;
    void PostPipelineStageCallback(engine::VirtualCamera& vcam, engine::CameraStage stage,
                                   engine::CameraState& state, float deltaTime) override;

private:
    std::shared_ptr<const engine::NoiseSettings> m_NoiseProfile;
    float m_Time = 0.0f;
    engine::Vector3 m_PivotOffset;
    float m_AmplitudeGain = 1.0f;
    float m_FrequencyGain = 1.0f;
    float m_TimeCount = 0.0f;
    engine::Ref<engine::CameraNoise> m_VcamNoise;
    bool m_IsShake = false;
};

} // namespace convoy
