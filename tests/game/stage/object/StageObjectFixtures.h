/*
 * Builds scene objects for drum and rider tests in code: template builders add the components and
 * wire their fields, and the template is then instantiated by the drum builder or by the caller.
 * Rider templates sit in a list from which a drum picks one by kind. Effects are counted through
 * the active players in the manager's pools.
 */
#pragma once
// Small scenes shared by the stage object tests: effect and sound managers that record what
// was asked of them, riders, and a drum with one trigger area.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/audio/AudioManager.h"
#include "game/effect/EffectManager.h"
#include "game/stage/object/HitArea.h"
#include "game/stage/object/gimmick/DrumGimmick.h"
#include "game/stage/object/gimmick/MoneyDrumRiding.h"
#include "game/stage/object/gimmick/TankDrumRiding.h"

namespace stage_object_fixtures {

using convoy::DrumRidingObjectTemplateList;
using engine::SceneObject;
using RidingType = DrumRidingObjectTemplateList::DrumRidingObjectType::Value;

// An effect manager whose effects never end, so each play stays counted.
inline convoy::Effect::EffectManager& MakeEffects() {
    auto& manager = SceneObject::Create("Effects").AddComponent<convoy::Effect::EffectManager>();
    auto list = std::make_shared<convoy::Effect::EffectDataList>();
    // Registers a bare player for each effect type value from 0 to 4, so the manager has something
    // to play for them.
    for (int type = 0; type <= 4; ++type)
        list->m_EffectDataList.emplace_back(
            static_cast<convoy::Effect::EffectType>(type),
            engine::Template<convoy::Effect::EffectPlayer>("Effect", [](SceneObject& root) -> convoy::Effect::EffectPlayer& {
                return root.AddComponent<convoy::Effect::EffectPlayer>();
            }));
    manager.m_EffectDataList = list;
    return manager;
}

// Counts plays by the players still active in the type's pool. The number adds up over a test, so
// a loop that plays repeatedly must compare it with an earlier reading. A type without a pool
// counts as 0.
inline int PlayCount(convoy::Effect::EffectManager& manager, convoy::Effect::EffectType type) {
    auto* pool = manager.GetPool(type);
    return pool ? pool->CountActive() : 0;
}

// A trigger area with its collider on a child of `parent`.
inline convoy::HitArea& AddArea(SceneObject& parent, const char* name = "Area") {
    auto& object = SceneObject::Create(name, &parent.transform());
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.isTrigger = true;
    auto& area = object.AddComponent<convoy::HitArea>();
    area.m_Collider = &collider;
    return area;
}

// Adds the body and pick-up area that both rider kinds need; R must have m_Rigid and m_HitArea.
// The area sits on a child, so moving or disabling the root takes its collider along.
template <class R>
R& AddRiderParts(SceneObject& root) {
    auto& body = root.AddComponent<engine::Rigidbody>();
    auto& area = AddArea(root, "PickUp");
    auto& rider = root.AddComponent<R>();
    rider.m_Rigid = &body;
    rider.m_HitArea = &area;
    return rider;
}

// The builder makes the concrete rider but the function returns a template of the base type, so
// both kinds fit in one list.
inline engine::Template<convoy::DrumRiding> MoneyRider(int value) {
    return engine::Template<convoy::MoneyDrumRiding>("MoneyRider", [value](SceneObject& root) -> convoy::MoneyDrumRiding& {
        auto& rider = AddRiderParts<convoy::MoneyDrumRiding>(root);
        rider.m_Value = value;
        return rider;
    });
}

inline engine::Template<convoy::DrumRiding> TankRider(convoy::GameDefine::CharacterType kind) {
    return engine::Template<convoy::TankDrumRiding>("TankRider", [kind](SceneObject& root) -> convoy::TankDrumRiding& {
        auto& rider = AddRiderParts<convoy::TankDrumRiding>(root);
        rider.m_ChangeCharacterType = kind;
        return rider;
    });
}

// Tank_1 to Tank_5, then Money; `withMoney` false leaves the money slot out.
inline std::shared_ptr<DrumRidingObjectTemplateList> RiderList(bool withMoney = true) {
    using convoy::GameDefine;
    std::vector<DrumRidingObjectTemplateList::TemplateType> templates;
    // Position in the list links a kind to its template: kind 1 lands in slot 0 and kind 5 in slot
    // 4, which puts money in slot 5. Another push order would give drums the wrong rider.
    for (int kind = 1; kind <= 5; ++kind) templates.push_back(TankRider(static_cast<GameDefine::CharacterType>(kind)));
    if (withMoney) templates.push_back(MoneyRider(50));
    return std::make_shared<DrumRidingObjectTemplateList>(std::move(templates));
}

inline convoy::DrumGimmick& BuildDrum(std::shared_ptr<const DrumRidingObjectTemplateList> riders,
                                      RidingType rider = RidingType::Money, int count = 0) {
    // Capturing by reference works because the template is instantiated before the function
    // returns. It is good for one use, since the list is moved into the drum.
    engine::Template<convoy::DrumGimmick> tmpl("Drum", [&](SceneObject& root) -> convoy::DrumGimmick& {
        auto& area = AddArea(root);
        auto& label = SceneObject::Create("Label", &root.transform()).AddComponent<engine::TextMesh>();
        auto& point = SceneObject::Create("RidingPoint", &root.transform());
        point.transform().SetLocalPosition({0, 1.5f, 0});
        auto& drum = root.AddComponent<convoy::DrumGimmick>();
        // These fields are set inside the builder because the drum applies its rider kind and
        // count on creation.
        drum.m_DrumRidingObjectTemplateList = std::move(riders);
        drum.m_RidingObjectType = rider;
        drum.m_Value = count;
        drum.m_HitAreaList = {&area};
        drum.m_Text = &label;
        drum.m_RidingPoint = &point.transform();
        return drum;
    });
    return *engine::Instantiate(tmpl);
}

} // namespace stage_object_fixtures
