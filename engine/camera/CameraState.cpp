/*
 * Adds the lens roll to a corrected orientation and mixes two camera states into one.
 */
#include "engine/camera/CameraState.h"

namespace engine {

Quaternion CameraState::finalOrientation() const {
    const Quaternion corrected = correctedOrientation();
    if (lens.dutch == 0.0f) return corrected;
    return corrected * Quaternion::AngleAxis(lens.dutch, Vector3::forward);
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    t = Mathf::Clamp01(t);
    CameraState s;
    s.lens = LensSettings::Lerp(a.lens, b.lens, t);
    s.referenceUp = Vector3::LerpUnclamped(a.referenceUp, b.referenceUp, t).Normalized();
    // Opposite up vectors cancel halfway: (0,1,0) and (0,-1,0) at t = 0.5 give zero, so b's up
    // stands in.
    if (s.referenceUp == Vector3::zero) s.referenceUp = b.referenceUp;
    s.hasLookAt = a.hasLookAt || b.hasLookAt;
    if (a.hasLookAt && b.hasLookAt)
        s.referenceLookAt = Vector3::LerpUnclamped(a.referenceLookAt, b.referenceLookAt, t);
    else
        s.referenceLookAt = a.hasLookAt ? a.referenceLookAt : b.referenceLookAt;
    // The result's own corrections stay neutral, since they are already folded in here. Dutch
    // stays in the lens, or finalOrientation would apply it twice.
    s.rawPosition = Vector3::LerpUnclamped(a.correctedPosition(), b.correctedPosition(), t);
    s.rawOrientation = Quaternion::Slerp(a.correctedOrientation(), b.correctedOrientation(), t);
    return s;
}

} // namespace engine
