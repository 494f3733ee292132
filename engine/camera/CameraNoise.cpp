#include "engine/camera/CameraNoise.h"

namespace engine {

namespace {
// Each axis reads the profile at its own place in time so the axes do not move in step.
constexpr Vector3 kPositionTimeOffsets{0.0f, 17.31f, 41.57f};
constexpr Vector3 kOrientationTimeOffsets{73.19f, 101.71f, 131.37f};
} // namespace

void CameraNoise::MutateCameraState(CameraState& state, float deltaTime) {
    if (!m_NoiseProfile) return;
    if (deltaTime > 0.0f) m_NoiseTime += deltaTime * m_FrequencyGain;

    const Vector3 position =
        NoiseSettings::GetCombinedFilterResults(m_NoiseProfile->positionNoise, m_NoiseTime, kPositionTimeOffsets) *
        m_AmplitudeGain;
    const Vector3 angles = NoiseSettings::GetCombinedFilterResults(m_NoiseProfile->orientationNoise, m_NoiseTime,
                                                                   kOrientationTimeOffsets) *
                           m_AmplitudeGain;
    const Quaternion turn = Quaternion::Euler(angles);
    const Quaternion orientation = state.correctedOrientation();

    state.positionCorrection += orientation * position;
    // Turning about a pivot ahead of the lens also moves the lens.
    if (m_PivotOffset != Vector3::zero) state.positionCorrection += orientation * (m_PivotOffset - turn * m_PivotOffset);
    state.orientationCorrection = state.orientationCorrection * turn;
}

} // namespace engine
