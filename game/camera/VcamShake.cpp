/*
 * Drives a timed shake by switching the amplitude of the camera's noise between a set gain and 0.
 * Awake finds the noise and stores a reference; without it the other methods do nothing.
 */
#include "game/camera/VcamShake.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"

namespace convoy {

void VcamShake::Awake() {
    engine::VirtualCamera* vcam = virtualCamera();
    if (!vcam) return;
    engine::CameraNoise& noise = vcam->AddNoise(); // the existing one when there is one
    m_VcamNoise = &noise;
    noise.SetNoiseProfile(m_NoiseProfile);
    noise.SetPivotOffset(m_PivotOffset);
    // Zero amplitude keeps the camera still until StartShake.
    noise.SetAmplitudeGain(0.0f);
    noise.SetFrequencyGain(m_FrequencyGain);
}

void VcamShake::StartShake() {
    engine::CameraNoise* noise = m_VcamNoise.Get();
    if (!noise) return;
    m_TimeCount = 0.0f;
    noise->SetAmplitudeGain(m_AmplitudeGain);
    m_IsShake = true;
}

void VcamShake::StopShake() {
    engine::CameraNoise* noise = m_VcamNoise.Get();
    if (!noise) return;
    noise->SetAmplitudeGain(0.0f);
    m_IsShake = false;
}

void VcamShake::Update() {
    engine::CameraNoise* noise = m_VcamNoise.Get();
    if (!noise || !m_IsShake) return;
    // The time is tested before the delta is added: with 0.5 s and a delta of 0.2, the fourth
    // Update ends the shake.
    if (m_TimeCount < m_Time) {
        m_TimeCount += engine::Time::deltaTime();
    } else {
        noise->SetAmplitudeGain(0.0f);
        m_IsShake = false;
    }
}

void VcamShake::PostPipelineStageCallback(engine::VirtualCamera&, engine::CameraStage, engine::CameraState&, float) {}

} // namespace convoy
