/*
 * Offers the money to the toucher, and shows the effect and removes the item only when the target
 * takes it.
 */
#include "game/stage/object/item/MoneyItem.h"

#include "engine/scene/SceneObject.h"
#include "game/effect/EffectManager.h"
#include "game/stage/object/HitTargetInterfaces.h"

namespace convoy {

void MoneyItem::OnHit(engine::Transform* hitTarget, engine::Vector3 /*hitPoint*/) {
    if (!hitTarget) return;
    auto* target = hitTarget->GetComponent<IMoneyItemTarget>();
    // A refused item stays on the road, still collectable.
    if (!target || !target->OnHitMoneyItem(*this)) return;
    if (auto* effects = Effect::EffectManager::Instance())
        effects->Play(Effect::EffectType::MoneyGet, transform().position(), nullptr);
    sceneObject().SetActive(false);
}

} // namespace convoy
