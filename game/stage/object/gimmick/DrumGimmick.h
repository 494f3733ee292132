#pragma once
// A drum with a count. Bullets wear the count down by their attack power; at zero the drum
// breaks (effect, sound, vibration), disappears and drops the rider that sat on it. A tank
// that drives into it is lost instead (the squad's side).
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "game/anim/IntValueCount.h"
#include "game/anim/SimpleAnim.h"
#include "game/effect/EffectPlayPointList.h"
#include "game/stage/object/gimmick/DrumRiding.h"
#include "game/stage/object/gimmick/DrumRidingObjectTemplateList.h"
#include "game/stage/object/gimmick/GimmickBase.h"

namespace convoy {

class DrumGimmick : public GimmickBase {
public:
    using RidingType = DrumRidingObjectTemplateList::DrumRidingObjectType::Value;
    using StageObjectBase::Init;

    // Applies the editor rider and count.
    void Awake() override;
    void OnDestroy() override;
    void Init() override;
    void OnChangeLevel(int) override {}
    void OnHit(engine::Transform* hitTarget, engine::Vector3 hitPoint) override;

    // Gives the drum a fresh rider of that kind and the count. A kind without a template
    // leaves rider, kind and count as they were.
    void SetValue(RidingType ridingObjectType, int value);

    RidingType RidingObjectType() const { return m_RidingObjectType; }
    // The current count; 0 before there is one.
    int Value() const { return m_ValueCount ? m_ValueCount->Value() : 0; }
    bool IsBroken() const { return m_IsBroken; }
    DrumRiding* RidingObject() const { return m_RidingObject.Get(); }

    // Editor-set (the rider kind and the count are the defaults).
    std::shared_ptr<const DrumRidingObjectTemplateList> m_DrumRidingObjectTemplateList;
    RidingType m_RidingObjectType = RidingType::Money;
    int m_Value = 0;
    engine::Ref<engine::TextMesh> m_Text;
    engine::Ref<engine::Transform> m_RidingPoint;
    engine::Ref<SimpleAnim> m_HitAnim;
    Effect::EffectPlayPointList m_EffectPlayPoint;

private:
    void OnChangeValue(int value);
    void Break();

    engine::Ref<DrumRiding> m_RidingObject;
    std::unique_ptr<IntValueCount> m_ValueCount;
    bool m_IsBroken = false;
};

} // namespace convoy
