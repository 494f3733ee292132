#pragma once
// The noise stage of a virtual camera: a component beside the VirtualCamera that shakes the
// camera with a profile. Gains scale the profile without editing the shared asset; an
// amplitude gain of 0 keeps the camera still.
#include <memory>

#include "engine/camera/CameraState.h"
#include "engine/camera/NoiseSettings.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraNoise : public Component {
public:
    CameraNoise() = default;

    const std::shared_ptr<const NoiseSettings>& noiseProfile() const { return m_NoiseProfile; }
    void SetNoiseProfile(std::shared_ptr<const NoiseSettings> profile) { m_NoiseProfile = std::move(profile); }
    // Camera-space point the orientation noise turns about (0 turns about the lens).
    Vector3 pivotOffset() const { return m_PivotOffset; }
    void SetPivotOffset(const Vector3& offset) { m_PivotOffset = offset; }
    float amplitudeGain() const { return m_AmplitudeGain; }
    void SetAmplitudeGain(float gain) { m_AmplitudeGain = gain; }
    float frequencyGain() const { return m_FrequencyGain; }
    void SetFrequencyGain(float gain) { m_FrequencyGain = gain; }

    // Noise clock, advanced by deltaTime x frequency gain.
    float noiseTime() const { return m_NoiseTime; }
    void ResetNoiseTime() { m_NoiseTime = 0.0f; }

    // Called by the virtual camera in its noise stage.
    void MutateCameraState(CameraState& state, float deltaTime);

private:
    std::shared_ptr<const NoiseSettings> m_NoiseProfile;
    Vector3 m_PivotOffset = Vector3::zero;
    float m_AmplitudeGain = 1.0f;
    float m_FrequencyGain = 1.0f;
    float m_NoiseTime = 0.0f;
};

} // namespace engine
