/*
 * Offers the money to whatever touched the rider, and plays the effect and hides the rider only
 * once the target accepts.
 */
#include "game/stage/object/gimmick/MoneyDrumRiding.h"

#include "engine/scene/SceneObject.h"
#include "game/effect/EffectManager.h"
#include "game/stage/object/HitTargetInterfaces.h"

namespace convoy {

void MoneyDrumRiding::OnHit(engine::Transform* hitTarget, engine::Vector3 /*hitPoint*/) {
    if (!hitTarget) return;
    auto* target = hitTarget->GetComponent<IMoneyDrumRidingTarget>();
    // A refusal changes nothing, so the rider stays for a later touch.
    if (!target || !target->OnHitMoneyDrumRiding(*this)) return;
    if (auto* effects = Effect::EffectManager::Instance())
        effects->Play(Effect::EffectType::MoneyGet, transform().position(), nullptr);
    sceneObject().SetActive(false);
}

} // namespace convoy
