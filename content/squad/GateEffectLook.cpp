#include "content/squad/GateEffectLook.h"

#include "content/squad/SquadFeedback.h"

namespace convoy::content {

void GateEffectLook::OnEnable() {
    m_Picked = false;
    // A worse gate is known by now when the squad's feedback heard the contact first; a
    // better one is only sure once the frame's contacts are all in.
    if (SquadFeedback::WorseGateTakenThisFrame()) Pick(true);
}

void GateEffectLook::LateUpdate() {
    if (!m_Picked) Pick(SquadFeedback::WorseGateTakenThisFrame());
}

void GateEffectLook::Pick(bool worse) {
    m_Picked = true;
    m_ShowsWorse = worse;
    // Every system was started with the effect; the look that does not fit goes.
    for (const auto& ref : m_ShowsWorse ? m_Better : m_Worse)
        if (engine::ParticleSystem* system = ref.Get(); system && system->isPlaying()) {
            system->Stop();
            system->Clear();
        }
}

} // namespace convoy::content
