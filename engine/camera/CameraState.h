#pragma once
// The result of one virtual camera's pipeline, and what the brain blends and writes out.
//
// The body and aim stages produce the raw pose. Noise and extensions add corrections on top,
// which are never written back into the virtual camera's own transform, so they cannot
// accumulate from frame to frame.
#include "engine/camera/LensSettings.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

struct CameraState {
    LensSettings lens;
    Vector3 referenceUp = Vector3::up;
    // World point the aim stage looked at, when the camera has a look-at target.
    Vector3 referenceLookAt = Vector3::zero;
    bool hasLookAt = false;

    Vector3 rawPosition = Vector3::zero;
    Quaternion rawOrientation = Quaternion::identity;
    Vector3 positionCorrection = Vector3::zero;            // world space, added to rawPosition
    Quaternion orientationCorrection = Quaternion::identity; // applied after rawOrientation

    Vector3 correctedPosition() const { return rawPosition + positionCorrection; }
    Quaternion correctedOrientation() const { return rawOrientation * orientationCorrection; }
    // What the output camera gets: corrected pose with the lens' dutch roll.
    Vector3 finalPosition() const { return correctedPosition(); }
    Quaternion finalOrientation() const;

    // Position and lens lerp, orientation slerps; corrections are folded into the raw pose.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

} // namespace engine
