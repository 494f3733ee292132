/*
 * Plays a timed camera move on the current virtual camera and reports through the InStaging flag
 * when its time is up. Starting applies the shake, pull back and effect at once, while the swing
 * is moved a little on each update. The end of the time only clears the flag; the camera keeps its
 * pose until Revert.
 */
#include "content/flow/CameraStaging.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/VcamOffsetLerp.h"
#include "game/camera/VcamShake.h"
#include "game/camera/VcamSwingX.h"
#include "game/effect/EffectManager.h"

namespace convoy::content {

namespace {
// Must equal the default of Settings::swing: Update compares the two to tell that no swing is
// wanted.
constexpr float kSwingRest = 0.5f;
}

void CameraStaging::Swing(float value) {
    if (auto* cameras = CameraManager::Instance())
        if (auto* swing = cameras->GetCurrentVirtualCameraExtension<VcamSwingX>()) swing->SetValue(value);
}

void CameraStaging::StartStaging() {
    SetInStaging(true);
    m_Elapsed = 0.0f;
    if (auto* cameras = CameraManager::Instance()) {
        if (m_Settings.shake)
            if (auto* shake = cameras->GetCurrentVirtualCameraExtension<VcamShake>()) shake->StartShake();
        if (m_Settings.pullBack > 0.0f)
            if (auto* offset = cameras->GetCurrentVirtualCameraExtension<VcamOffsetLerp>())
                offset->SetWeight(m_Settings.pullBack);
    }
    if (m_Settings.effect && m_Target)
        if (auto* effects = Effect::EffectManager::Instance())
            effects->Play(*m_Settings.effect, m_Target->position(), engine::Ref<engine::Transform>());
}

void CameraStaging::Revert() {
    SetInStaging(false);
    m_Elapsed = 0.0f;
    if (auto* cameras = CameraManager::Instance())
        if (auto* offset = cameras->GetCurrentVirtualCameraExtension<VcamOffsetLerp>())
            offset->SetWeight(0.0f);
    Swing(kSwingRest);
}

void CameraStaging::Update() {
    if (!InStaging()) return;
    m_Elapsed += engine::Time::deltaTime();
    // The swing sets the camera at once, so the staging glides it, eased at both ends.
    if (m_Settings.swing != kSwingRest) {
        // A glide time of zero or less jumps straight to the end and avoids the division. With a
        // swing of 0.7 over 1.1 s, at 0.55 s t is 0.5, the eased value is 0.5 and the swing stands
        // at 0.6.
        const float t = m_Settings.swingSeconds > 0.0f
                            ? engine::Mathf::Clamp01(m_Elapsed / m_Settings.swingSeconds)
                            : 1.0f;
        Swing(kSwingRest + (m_Settings.swing - kSwingRest) * engine::Mathf::SmoothStep(0.0f, 1.0f, t));
    }
    // Checked after the swing, so the last step is still applied. A duration shorter than
    // swingSeconds stops the glide part way.
    if (m_Elapsed >= m_Settings.duration) SetInStaging(false);
}

} // namespace convoy::content
