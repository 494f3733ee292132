/*
 * Builds templates whose lambdas add a component to a root object, fill in its references and
 * return it. StageTemplates gathers one template per placeable kind, and its drum entry carries
 * the rider list from Riders, so that a drum can in turn spawn a rider. AddArea and AddPanelParts
 * make the child objects that several templates share. A template can be instantiated long after
 * the function that made it has returned, so its lambda captures what it needs by value.
 */
#pragma once
// The smallest stage objects the course builder can place and configure: real panels, drums,
// riders and items with only the parts the builder touches, and a rider list with every kind.
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/stage/StageObjectTemplateList.h"
#include "game/stage/object/GoalLine.h"
#include "game/stage/object/HitArea.h"
#include "game/stage/object/Road.h"
#include "game/stage/object/gimmick/DrumGimmick.h"
#include "game/stage/object/gimmick/DrumRidingObjectTemplateList.h"
#include "game/stage/object/gimmick/MoneyDrumRiding.h"
#include "game/stage/object/gimmick/TankDrumRiding.h"
#include "game/stage/object/item/MoneyItem.h"
#include "game/stage/object/panel/DistancePanel.h"
#include "game/stage/object/panel/FireRatePanel.h"
#include "game/stage/object/panel/TankPanel.h"
#include "game/stage/object/panel/TriplePanel.h"

namespace course_fixtures {

using engine::SceneObject;
using engine::Template;

// The area points to the box on its own child object, so the returned reference is good only as
// long as that child exists.
inline convoy::HitArea& AddArea(SceneObject& root) {
    auto& object = SceneObject::Create("HitArea", &root.transform());
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    auto& area = object.AddComponent<convoy::HitArea>();
    area.m_Collider = &box;
    return area;
}

inline Template<convoy::DrumRiding> MoneyRider() {
    return Template<convoy::DrumRiding>("MoneyRider", [](SceneObject& root) -> convoy::DrumRiding& {
        auto& rider = root.AddComponent<convoy::MoneyDrumRiding>();
        rider.m_HitArea = &AddArea(root);
        return rider;
    });
}

// The kind is the one thing that tells the five tank templates apart once a rider has been
// spawned.
inline Template<convoy::DrumRiding> TankRider(convoy::GameDefine::CharacterType kind) {
    return Template<convoy::DrumRiding>("TankRider", [kind](SceneObject& root) -> convoy::DrumRiding& {
        auto& rider = root.AddComponent<convoy::TankDrumRiding>();
        rider.m_ChangeCharacterType = kind;
        rider.m_HitArea = &AddArea(root);
        return rider;
    });
}

inline std::shared_ptr<const convoy::DrumRidingObjectTemplateList> Riders() {
    using Kind = convoy::GameDefine::CharacterType;
    // The order matters: a drum row whose first value is 3 gets the Tank_3 rider, third here, and
    // one with 6.7 gets the money rider, sixth here.
    return std::make_shared<convoy::DrumRidingObjectTemplateList>(std::vector<Template<convoy::DrumRiding>>{
        TankRider(Kind::Tank_1), TankRider(Kind::Tank_2), TankRider(Kind::Tank_3), TankRider(Kind::Tank_4),
        TankRider(Kind::Tank_5), MoneyRider()});
}

inline Template<convoy::DrumGimmick>
Drum(std::shared_ptr<const convoy::DrumRidingObjectTemplateList> riders) {
    // Capturing the shared pointer by value keeps the rider list alive as long as the template,
    // and each drum made from it shares that list.
    return Template<convoy::DrumGimmick>("Drum", [riders](SceneObject& root) -> convoy::DrumGimmick& {
        auto& drum = root.AddComponent<convoy::DrumGimmick>();
        drum.m_DrumRidingObjectTemplateList = riders;
        drum.m_HitAreaList.push_back(&AddArea(root));
        return drum;
    });
}

// A panel body and two posts, as the builder sizes them.
template <class P> void AddPanelParts(SceneObject& root, P& panel) {
    // Body and posts are separate children so that each can be sized or moved alone. A half-width
    // panel on a 10-wide road gets a body scaled to 5 and a left post at x = -2.5.
    panel.m_CenterObj = &SceneObject::Create("Center", &root.transform()).transform();
    panel.m_LeftObj = &SceneObject::Create("Left", &root.transform()).transform();
    panel.m_RightObj = &SceneObject::Create("Right", &root.transform()).transform();
    panel.m_HitArea = &AddArea(root);
}

template <class P> Template<P> NumberPanel(const char* name) {
    return Template<P>(name, [](SceneObject& root) -> P& {
        auto& panel = root.AddComponent<P>();
        AddPanelParts(root, panel);
        using Op = convoy::NumberPanel::OperatorType;
        // Each of the four operators gets an entry with only its type filled in, so a row can
        // select each of them.
        for (Op op : {Op::Plus, Op::Minus, Op::Multiply, Op::Divide}) {
            convoy::NumberPanel::OperatorData data;
            data.m_OperatorType = op;
            panel.m_OperatorDataList.push_back(data);
        }
        return panel;
    });
}

template <class P> Template<P> SpritePanel(const char* name) {
    return Template<P>(name, [](SceneObject& root) -> P& {
        auto& panel = root.AddComponent<P>();
        AddPanelParts(root, panel);
        panel.m_SpriteDataList.resize(2);
        // Starting at 1 lets a test see that the builder sets the value to 0; the two sprite
        // entries keep both indices in range.
        panel.m_Value = 1;
        return panel;
    });
}

inline Template<convoy::MoneyItem> Money() {
    return Template<convoy::MoneyItem>("MoneyItem", [](SceneObject& root) -> convoy::MoneyItem& {
        auto& item = root.AddComponent<convoy::MoneyItem>();
        item.m_HitAreaList.push_back(&AddArea(root));
        return item;
    });
}

// The six kinds in slot order.
inline std::shared_ptr<const convoy::StageObjectTemplateList> StageTemplates() {
    using Base = convoy::StageObjectBase;
    // A template's position decides which kind it serves: the fire-rate panel must be at index 0
    // and the tank panel at index 5. Swapping entries would place objects of the wrong class.
    return std::make_shared<convoy::StageObjectTemplateList>(std::vector<Template<Base>>{
        NumberPanel<convoy::FireRatePanel>("FireRatePanel"),
        NumberPanel<convoy::DistancePanel>("DistancePanel"), SpritePanel<convoy::TriplePanel>("TriplePanel"),
        Drum(Riders()), Money(), SpritePanel<convoy::TankPanel>("TankPanel")});
}

// A bare road piece: the builder only stretches it.
inline Template<convoy::Road> Road() {
    return Template<convoy::Road>("Road", [](SceneObject& root) -> convoy::Road& {
        auto& road = root.AddComponent<convoy::Road>();
        auto material = engine::Material::Create("Standard", "Road");
        // This helper fills the caller's two references. It captures root and material by
        // reference, which works because it is called only within this lambda, and it gives the
        // three parts one common material.
        auto part = [&](const char* name, engine::Ref<engine::Transform>& t,
                        engine::Ref<engine::Renderer>& r) {
            auto& object = SceneObject::Create(name, &root.transform());
            r = &object.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), material);
            t = &object.transform();
        };
        part("Center", road.m_Center, road.m_CenterRenderer);
        part("Left", road.m_Left, road.m_LeftRenderer);
        part("Right", road.m_Right, road.m_RightRenderer);
        return road;
    });
}

} // namespace course_fixtures
