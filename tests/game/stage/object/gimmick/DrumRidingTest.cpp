// Riders and money items: taken once by a target that accepts them, left alone otherwise; a
// tank rider wears its kind's colour.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/CharacterDataTable.h"
#include "game/stage/object/HitTargetInterfaces.h"
#include "game/stage/object/item/MoneyItem.h"
#include "game/ui/RendererColorChanger.h"
#include "tests/game/stage/object/StageObjectFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace stage_object_fixtures;
using convoy::Effect::EffectType;

// One collector answers for three kinds of pick-up through a shared path, so the same test body
// can run on each of them and read one counter.
class FakeCollector : public engine::Behaviour,
                      public convoy::IMoneyDrumRidingTarget,
                      public convoy::ITankDrumRidingTarget,
                      public convoy::IMoneyItemTarget {
public:
    bool accept = true;
    int calls = 0;
    bool OnHitMoneyDrumRiding(convoy::MoneyDrumRiding&) override { return Take(); }
    bool OnHitTankDrumRiding(convoy::TankDrumRiding&) override { return Take(); }
    bool OnHitMoneyItem(convoy::MoneyItem&) override { return Take(); }

private:
    // Counts before answering, so a refused contact still shows that the target was asked.
    bool Take() {
        ++calls;
        return accept;
    }
};

convoy::MoneyItem& BuildMoneyItem() {
    engine::Template<convoy::MoneyItem> tmpl("Money", [](SceneObject& root) -> convoy::MoneyItem& {
        auto& area = AddArea(root);
        auto& item = root.AddComponent<convoy::MoneyItem>();
        item.m_Value = 10;
        item.m_HitAreaList = {&area};
        return item;
    });
    auto& item = *engine::Instantiate(tmpl);
    item.Init();
    item.SetActive(true);
    return item;
}

// A pick-up as the squad meets it: a rider freed from its drum, or an item switched on.
struct PickUp {
    const char* what;
    // Builds the pick-up and returns the area whose event stands for a contact. The object itself
    // comes back through the reference, so its active state can be checked.
    std::function<convoy::HitArea&(convoy::StageObjectBase*&)> make;
    bool moneyEffect;
};

// Needs no drum: Init prepares the rider, and Freedom then puts it in the state in which it can be
// picked up.
convoy::HitArea& FreedRider(const engine::Template<convoy::DrumRiding>& tmpl, convoy::StageObjectBase*& object) {
    convoy::DrumRiding* rider = engine::Instantiate(tmpl);
    rider->Init();
    rider->Freedom();
    object = rider;
    return *rider->m_HitArea;
}

// Holds functions rather than built objects, because the table is initialised before a test starts
// and so before there is a world to build in.
const PickUp kPickUps[] = {
    {"money rider", [](convoy::StageObjectBase*& o) -> convoy::HitArea& { return FreedRider(MoneyRider(50), o); }, true},
    {"tank rider",
     [](convoy::StageObjectBase*& o) -> convoy::HitArea& {
         return FreedRider(TankRider(convoy::GameDefine::CharacterType::Tank_2), o);
     },
     false},
    {"money item",
     [](convoy::StageObjectBase*& o) -> convoy::HitArea& {
         auto& item = BuildMoneyItem();
         o = &item;
         return *item.m_HitAreaList[0];
     },
     true},
};

class RiderAndItemPickUpTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    convoy::Effect::EffectManager& effects = MakeEffects();
    FakeCollector& tank = SceneObject::Create("Tank").AddComponent<FakeCollector>();
};

TEST_F(RiderAndItemPickUpTest, AcceptedPickUpDisappearsOnce) {
    for (const PickUp& p : kPickUps) {
        convoy::StageObjectBase* object = nullptr;
        convoy::HitArea& area = p.make(object);
        object->transform().SetPosition({1, 0, 20});
        // The effects here do not end, and the money rider and the money item play the same one,
        // so the test looks at the increase: from 0 to 1 for the rider and later from 1 to 2 for
        // the item.
        const int effectsBefore = PlayCount(effects, EffectType::MoneyGet);
        tank.calls = 0;
        area.OnHitEvent.Raise(&tank.transform(), {});
        EXPECT_EQ(tank.calls, 1) << p.what;
        EXPECT_FALSE(object->sceneObject().activeSelf()) << p.what;
        EXPECT_EQ(PlayCount(effects, EffectType::MoneyGet) - effectsBefore, p.moneyEffect ? 1 : 0) << p.what;
        // Gone from the world: its collider no longer takes part, so nothing reports it again.
        EXPECT_FALSE(area.Collider()->isActiveAndEnabled()) << p.what;
    }
}

TEST_F(RiderAndItemPickUpTest, RefusedOrUntargetedContactChangesNothing) {
    auto& stone = SceneObject::Create("Stone");
    for (const PickUp& p : kPickUps) {
        convoy::StageObjectBase* object = nullptr;
        convoy::HitArea& area = p.make(object);
        // Three contacts must have no effect: a target that declines, an object with no target
        // interface, and a null transform. They hit the same pick-up in turn, so if one of them
        // used it up, the check at the end would show it.
        tank.accept = false;
        area.OnHitEvent.Raise(&tank.transform(), {});
        area.OnHitEvent.Raise(&stone.transform(), {});
        area.OnHitEvent.Raise(nullptr, {});
        EXPECT_TRUE(object->sceneObject().activeSelf()) << p.what;
        // An absolute 0 works here, as no pick-up in this loop is taken.
        EXPECT_EQ(PlayCount(effects, EffectType::MoneyGet), 0) << p.what;
    }
}

TEST_F(RiderAndItemPickUpTest, TankRiderWearsItsKindsColour) {
    // Builds a new rider per call, so one can be set up without the character table and another
    // after it has loaded.
    auto tintedRider = [](convoy::GameDefine::CharacterType kind) {
        engine::Template<convoy::TankDrumRiding> tmpl("TankRider", [kind](SceneObject& root) -> convoy::TankDrumRiding& {
            auto& renderer = root.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(),
                                                                     engine::Material::Create("Standard", "Tank"));
            auto& changer = root.AddComponent<convoy::RendererColorChanger>();
            std::vector<convoy::RendererColorChanger::ColorData> colors;
            // Points the changer at slot 0 and its base colour, the same pair that the test reads
            // back at the end.
            colors.emplace_back(&renderer, std::vector<convoy::RendererColorChanger::MaterialData>{{0, "_BaseColor"}});
            changer.SetColorDataList(std::move(colors));
            auto& rider = AddRiderParts<convoy::TankDrumRiding>(root);
            rider.m_ChangeCharacterType = kind;
            rider.m_ColorChanger = &changer;
            return rider;
        });
        convoy::TankDrumRiding* rider = engine::Instantiate(tmpl);
        rider->Init();
        return rider->GetComponent<engine::MeshRenderer>();
    };
    const int baseColor = engine::Shader::PropertyToID("_BaseColor");

    // This has to run before the table is created. The absent block shows that the rider wrote no
    // colour at all.
    EXPECT_FALSE(tintedRider(convoy::GameDefine::CharacterType::Tank_4)->HasPropertyBlock())
        << "without the character table the template's colour stays";

    auto& table = SceneObject::Create("Characters").AddComponent<convoy::CharacterDataTable>();
    // Loading may take several frames, so the world is stepped until the table reports that it is
    // complete; the row is looked up after that.
    ASSERT_TRUE(world.StepUntil([&] { return table.IsLoadComplete(); }));
    const convoy::CharacterDataTable::Data* row = nullptr;
    // The expected colour comes from the loaded row instead of a fixed number, so editing the
    // character data does not break the test.
    ASSERT_TRUE(table.TryGetDataListFromStageId(4, row));
    engine::MaterialPropertyBlock block;
    tintedRider(convoy::GameDefine::CharacterType::Tank_4)->GetPropertyBlock(block, 0);
    // Both sides pass through Color32, so they are compared after the same rounding to whole
    // channel values.
    EXPECT_EQ(engine::Color32(block.GetColor(baseColor)), engine::Color32(row->BaseColor));
}

} // namespace
