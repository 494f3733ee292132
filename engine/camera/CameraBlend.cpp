#include "engine/camera/CameraBlend.h"

#include "engine/camera/VirtualCamera.h"

namespace engine {

float CameraBlendDefinition::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    switch (style) {
    case Style::Cut: return 1.0f;
    case Style::Linear: return t;
    case Style::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case Style::EaseIn: return t * t * (2.0f - t);           // flat start, slope 1 at the end
    case Style::EaseOut: return t * (1.0f + t - t * t);      // slope 1 at the start, flat end
    case Style::HardIn: return t * t;
    case Style::HardOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case Style::Custom:
        // An empty curve would never arrive; treat it as linear.
        return customCurve.length() == 0 ? t : Mathf::Clamp01(customCurve.Evaluate(t));
    }
    return t;
}

CameraBlend::CameraBlend(VirtualCamera* from, std::unique_ptr<CameraBlend> fromBlend, VirtualCamera& to,
                         const CameraBlendDefinition& definition, const CameraState& fromSnapshot)
    : m_From(from), m_FromBlend(std::move(fromBlend)), m_To(&to), m_Definition(definition),
      m_Duration(definition.BlendTime()), m_FromLast(fromSnapshot), m_ToLast(to.state()) {}

float CameraBlend::BlendWeight() const {
    if (m_Duration <= 0.0f) return 1.0f;
    return m_Definition.Evaluate(m_TimeInBlend / m_Duration);
}

bool CameraBlend::IsComplete() const {
    // Frame times summed in float fall a hair short of round durations.
    return m_TimeInBlend + 1e-5f >= m_Duration;
}

bool CameraBlend::Uses(const VirtualCamera& camera) const {
    if (m_To.Get() == &camera || m_From.Get() == &camera) return true;
    return m_FromBlend && m_FromBlend->Uses(camera);
}

const CameraState& CameraBlend::FromState() const {
    if (m_FromBlend)
        m_FromLast = m_FromBlend->State();
    else if (VirtualCamera* from = m_From.Get())
        m_FromLast = from->state();
    return m_FromLast;
}

CameraState CameraBlend::State() const {
    if (VirtualCamera* to = m_To.Get()) m_ToLast = to->state();
    return CameraState::Lerp(FromState(), m_ToLast, BlendWeight());
}

void CameraBlend::Advance(float deltaTime) {
    if (deltaTime > 0.0f) m_TimeInBlend += deltaTime;
    if (!m_FromBlend) return;
    m_FromBlend->Advance(deltaTime);
    if (m_FromBlend->IsComplete()) {
        // The interrupted blend has arrived: from here on the source is its target camera.
        m_FromLast = m_FromBlend->State();
        m_From = m_FromBlend->m_To;
        m_FromBlend.reset();
    }
}

} // namespace engine
