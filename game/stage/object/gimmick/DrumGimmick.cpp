#include "game/stage/object/gimmick/DrumGimmick.h"

#include <algorithm>
#include <climits>

#include "engine/core/StringFormat.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/AudioManager.h"
#include "game/effect/EffectManager.h"
#include "game/stage/object/HitTargetInterfaces.h"
#include "game/stage/object/gimmick/Vibration.h"

namespace convoy {

void DrumGimmick::Awake() {
    GimmickBase::Awake();
    SetValue(m_RidingObjectType, m_Value);
}

void DrumGimmick::OnDestroy() {
    GimmickBase::OnDestroy();
    if (m_ValueCount) m_ValueCount->ChangeValue.Remove(this, &DrumGimmick::OnChangeValue);
    m_ValueCount.reset();
}

void DrumGimmick::Init() {
    GimmickBase::Init();
    m_IsBroken = false;
}

void DrumGimmick::SetValue(RidingType ridingObjectType, int value) {
    if (!m_ValueCount) {
        m_ValueCount = std::make_unique<IntValueCount>();
        // Without over-calls: hits on a drum already at zero stay silent, so it breaks once.
        m_ValueCount->IdoClamp(0, INT_MAX, false);
        m_ValueCount->ChangeValue.Add(this, &DrumGimmick::OnChangeValue);
    }

    const DrumRidingObjectTemplateList::TemplateType* tmpl = nullptr;
    if (!m_DrumRidingObjectTemplateList || !m_DrumRidingObjectTemplateList->TryGetTemplate(ridingObjectType, tmpl))
        return;

    if (auto* old = m_RidingObject.Get()) engine::Destroy(old->sceneObject());
    m_RidingObject.Reset();

    m_RidingObjectType = ridingObjectType;
    if (DrumRiding* rider = engine::Instantiate(*tmpl, &transform())) {
        if (const auto* point = m_RidingPoint.Get()) rider->transform().SetLocalPosition(point->localPosition());
        if (StageManager* stage = Stage())
            rider->Init(*stage);
        else
            rider->Init();
        m_RidingObject = rider;
        // The drum's own areas must not hold the rider as a contact.
        if (engine::Collider* collider = rider->Collider()) SetIgnoreCollision(*collider, true);
    }

    m_Value = value;
    m_ValueCount->SetValue(value);
}

void DrumGimmick::OnHit(engine::Transform* hitTarget, engine::Vector3 hitPoint) {
    if (!hitTarget) return;
    auto* target = hitTarget->GetComponent<IDrumGimmickTarget>();
    if (!target || !target->IsDrumAttackPossible()) return;
    if (!target->OnHitDrumGimmick(*this)) return;
    if (auto* effects = Effect::EffectManager::Instance()) effects->Play(Effect::EffectType::Hit, hitPoint, nullptr);
    // The attacker may have gone back to its pool in OnHitDrumGimmick; its power is still the shot's.
    const long long next = static_cast<long long>(Value()) - target->DrumAttackPower();
    m_ValueCount->SetValue(static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX)));
}

void DrumGimmick::OnChangeValue(int value) {
    if (auto* text = m_Text.Get()) text->SetText(engine::Format("{0}", value));
    if (!IsActive() || !IsUpdateActive()) return;
    if (auto* anim = m_HitAnim.Get()) anim->Play(0);
    if (auto* rider = m_RidingObject.Get()) rider->PlayHitStaging();
    if (value > m_ValueCount->Min()) return;
    Break();
}

void DrumGimmick::Break() {
    if (auto* effects = Effect::EffectManager::Instance())
        effects->Play(Effect::EffectType::DrumBreak, m_EffectPlayPoint, nullptr);
    if (auto* audio = AudioManager::Instance()) audio->PlaySE(SEParam::SEType::DrumBreak);
    Vibration::PlayVibrate(Vibration::VibrateType::Medium);
    m_IsBroken = true;
    // The rider leaves before the drum goes dark, so its own hit reaction is not cut off by
    // the deactivation. It stays under the course, where the drum stood.
    DrumRiding* rider = m_RidingObject.Get();
    if (rider) rider->transform().SetParent(transform().parent(), true);
    sceneObject().SetActive(false);
    if (rider) rider->Freedom();
}

} // namespace convoy
