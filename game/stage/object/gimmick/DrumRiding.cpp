/*
 * Keeps a rider still on its drum until Freedom hands its body to physics, and passes touches from
 * the pick-up area to the subclass's OnHit.
 */
#include "game/stage/object/gimmick/DrumRiding.h"

namespace convoy {

void DrumRiding::Init() {
    if (auto* body = m_Rigid.Get()) {
        body->useGravity = false;
        body->isKinematic = true;
    }
    if (auto* area = m_HitArea.Get()) area->OnHitEvent.Add(this, &DrumRiding::OnHitArea);
    if (auto* staging = m_HitStaging.Get()) staging->Revert();
}

void DrumRiding::OnDestroy() {
    StageObjectBase::OnDestroy();
    if (auto* area = m_HitArea.Get()) area->OnHitEvent.Remove(this, &DrumRiding::OnHitArea);
}

void DrumRiding::PlayHitStaging() {
    auto* anim = m_HitAnim.Get();
    auto* staging = m_HitStaging.Get();
    // Either reaction still running blocks both, so rapid hits cannot restart one halfway.
    if ((anim && anim->IsPlaying()) || (staging && staging->InStaging())) return;
    if (anim) anim->Play(0);
    if (staging) staging->StartStaging();
}

void DrumRiding::Freedom() {
    // A rider's SetActive only sets a flag, so the area has to be switched on here.
    if (auto* area = m_HitArea.Get()) area->SetActive(true);
    if (auto* body = m_Rigid.Get()) {
        body->useGravity = true;
        body->isKinematic = false;
    }
}

engine::Collider* DrumRiding::Collider() const {
    const auto* area = m_HitArea.Get();
    return area ? area->Collider() : nullptr;
}

} // namespace convoy
