/*
 * Derives a label's scale and alpha from one elapsed time: StartStaging resets it, Update advances
 * it and passes both values to Apply, and reaching TotalSeconds ends the staging.
 */
#include "content/ui/LabelPopStaging.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace convoy::content {

float LabelPopStaging::TotalSeconds() const {
    return m_FadeGroup ? m_PunchSeconds + m_HoldSeconds + m_FadeSeconds : m_PunchSeconds;
}

void LabelPopStaging::StartStaging() {
    m_Elapsed = 0.0f;
    SetInStaging(true);
    Apply(1.0f, 1.0f);
}

void LabelPopStaging::Revert() {
    SetInStaging(false);
    m_Elapsed = 0.0f;
    Apply(1.0f, 1.0f);
}

void LabelPopStaging::Update() {
    if (!InStaging()) return;
    m_Elapsed += engine::Time::deltaTime();

    float scale = 1.0f;
    // Half a sine wave: with scale 1.3 over 0.15 s, the label is at 1.0 at the start, 1.3 at 0.075
    // s and back near 1.0 at the end. A punch time of zero skips the division.
    if (m_PunchSeconds > 0.0f && m_Elapsed < m_PunchSeconds)
        scale = 1.0f + (m_PunchScale - 1.0f) *
                           engine::PortableMath::Sin(engine::Mathf::PI * m_Elapsed / m_PunchSeconds);

    float alpha = 1.0f;
    if (m_FadeGroup) {
        const float fadeStart = m_PunchSeconds + m_HoldSeconds;
        if (m_Elapsed >= fadeStart)
            alpha = m_FadeSeconds > 0.0f ? 1.0f - engine::Mathf::Clamp01((m_Elapsed - fadeStart) / m_FadeSeconds) : 0.0f;
    }

    if (m_Elapsed >= TotalSeconds()) {
        // A faded label stays invisible until it is reverted for its next use.
        SetInStaging(false);
        // Sets the exact end values, since a long frame can step past the end of the punch or
        // fade.
        Apply(1.0f, m_FadeGroup ? 0.0f : 1.0f);
        return;
    }
    Apply(scale, alpha);
}

void LabelPopStaging::Apply(float scale, float alpha) {
    if (engine::Transform* target = m_Target.Get()) target->SetLocalScale(engine::Vector3(scale, scale, scale));
    if (engine::CanvasGroup* group = m_FadeGroup.Get()) group->SetAlpha(alpha);
}

} // namespace convoy::content
