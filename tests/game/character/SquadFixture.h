/*
 * Sets up everything a squad test needs in a fresh world, but stops short of initialising the
 * squad. The constructor writes the character table to a temporary folder, waits for it to load,
 * then builds the input, the bullets and the squad with its units. A test may then change the
 * parameters, formations or position, or subscribe to events, before Start() initialises the
 * player and hands over control. The numbers are small and round so that expected positions and
 * widths can be worked out by hand.
 */
#pragma once
// A small squad without content: two tank kinds with known table rows, a gun per unit,
// a one-slot-per-tank formation in a row, an input manager and a bullet generator.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/io/File.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/character/Bullet.h"
#include "game/character/BulletGenerator.h"
#include "game/character/NeoPlayer.h"
#include "game/character/PlayerCharacterDataList.h"
#include "game/character/Tank.h"
#include "game/character/TankUnit.h"
#include "game/character/UnitArrangementSystem.h"
#include "game/data/CharacterDataTable.h"
#include "game/input/InputManager.h"
#include "game/stage/LaneManager.h"
#include "game/ui/RendererColorChanger.h"
#include "support/TestWorld.h"

namespace squad_test {

using convoy::GameDefine;
using engine::Vector3;

// Kind 1: interval 0.1..0.5, range 20..60, orange (1, 0.5, 0). Kind 2: interval 0.1..0.3.
inline constexpr const char* kCharacterTable = R"({"Elements": [
  {"CharacterType": 1, "BaseColorCode": "#FF8000", "BulletAttackPower": 2, "MinFireRate": 0.1, "MaxFireRate": 0.5, "MinFireDistance": 20, "MaxFireDistance": 60},
  {"CharacterType": 2, "BaseColorCode": "#00FF00", "BulletAttackPower": 4, "MinFireRate": 0.1, "MaxFireRate": 0.3, "MinFireDistance": 10, "MaxFireDistance": 40}
]})";

// Returns a recipe, not a tank: the lambda builds the parts below on the given root each time the
// template is instantiated. It captures by value because it runs after this function has returned.
inline engine::Template<convoy::Tank> TankTemplate(float width,
                                                   convoy::BulletGenerator::BulletType bulletType) {
    return {"Tank", [=](engine::SceneObject& root) -> convoy::Tank& {
                auto& tank = root.AddComponent<convoy::Tank>();
                // The width feeds the formation's width. Two tanks stand at -0.75 and 0.75, so
                // width 1 gives 2.5 overall and width 2 gives 3.5.
                tank.m_Size = {width, 1, 1.5f};
                tank.m_BulletType = bulletType;
                auto& muzzle = engine::SceneObject::Create("Muzzle", &root.transform());
                muzzle.transform().SetLocalPosition({0, 0.5f, 1});
                tank.m_ShotPoint = &muzzle.transform();
                auto& wheel =
                    engine::SceneObject::Create("Wheel", &root.transform()).AddComponent<convoy::Wheel>();
                // Degrees per second, so one full turn each second about the wheel's own x axis.
                wheel.m_RotSpeed = 360;
                wheel.m_RotDirection = {1, 0, 0};
                tank.m_WheelList.emplace_back(&wheel);
                auto& body = engine::SceneObject::Create("Body", &root.transform());
                auto& collider = body.AddComponent<engine::BoxCollider>();
                collider.isTrigger = true;
                // Must sit on the same object as the collider: tests find a tank's collider
                // through its hit target's object.
                tank.m_HitTarget = &body.AddComponent<convoy::HitTarget>();
                auto& renderer = body.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(),
                                                                         engine::Material::Create("Lit"));
                auto& colors = body.AddComponent<convoy::RendererColorChanger>();
                std::vector<convoy::RendererColorChanger::ColorData> data;
                // Holds a pointer to the renderer, so the renderer has to be added first.
                data.emplace_back(&renderer,
                                  std::vector<convoy::RendererColorChanger::MaterialData>{{0, "_BaseColor"}});
                colors.SetColorDataList(std::move(data));
                tank.m_ColorChanger = &colors;
                return tank;
            }};
}

// A bullet with no collider or model, which is enough for tests that count the bullets in flight.
inline engine::Template<convoy::Bullet> BulletTemplate() {
    return {"Bullet",
            [](engine::SceneObject& root) -> convoy::Bullet& { return root.AddComponent<convoy::Bullet>(); }};
}

// The raw pointers are borrowed: the components belong to scene objects in the world, so nothing
// here deletes them.
struct Squad {
    testing_support::TestWorld world;
    testing_support::TempDir dir;
    convoy::InputManager* input = nullptr;
    convoy::BulletGenerator* bullets = nullptr;
    convoy::NeoPlayer* player = nullptr;
    convoy::UnitArrangementSystem* formation = nullptr;
    std::vector<convoy::TankUnit*> units;
    convoy::LaneManager lanes;
    // Shared with the player, so a test can change a value here after construction and the player
    // sees the same object.
    std::shared_ptr<convoy::PlayerParam> param = std::make_shared<convoy::PlayerParam>();

    // Needs at least one unit, since formations and units are both made by counting up to
    // unitCount. The default road is 10 wide, so a formation 4 wide can move its centre 3 to
    // either side.
    explicit Squad(int unitCount, float dt = 1.0f / 60.0f, float roadWidth = 10.0f) : world(dt) {
        engine::File::CreateDirectories(dir.file("DataTable"));
        engine::File::WriteAllTextAtomic(dir.file("DataTable/CharacterDataTable.json"), kCharacterTable);
        // The root is set before the table component exists, so that loading finds the file just
        // written.
        engine::Resources::SetRoot(dir.str());
        engine::SceneObject::Create("Tables").AddComponent<convoy::CharacterDataTable>();
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(world.StepUntil([] { return convoy::CharacterDataTable::Instance()->IsLoadComplete(); }));

        input = &engine::SceneObject::Create("Input").AddComponent<convoy::InputManager>();
        bullets = &engine::SceneObject::Create("Bullets").AddComponent<convoy::BulletGenerator>();
        // Covers the bullet types of both tank kinds; a kind with another type would need its own
        // entry here.
        bullets->m_BulletDataList = {{convoy::BulletGenerator::BulletType::OrangeBall, BulletTemplate()},
                                     {convoy::BulletGenerator::BulletType::GreenBall, BulletTemplate()}};

        auto characters = std::make_shared<convoy::PlayerCharacterDataList>();
        characters->m_DataList = {
            {GameDefine::CharacterType::Tank_1,
             TankTemplate(1, convoy::BulletGenerator::BulletType::OrangeBall),
             {}},
            {GameDefine::CharacterType::Tank_2,
             TankTemplate(2, convoy::BulletGenerator::BulletType::GreenBall),
             {}},
        };

        // The player and the formation share this root and the units are its children, so moving
        // the root carries the whole squad.
        auto& root = engine::SceneObject::Create("Squad");
        player = &root.AddComponent<convoy::NeoPlayer>();
        formation = &root.AddComponent<convoy::UnitArrangementSystem>();
        // Formation i: i + 1 slots in a row, 1.5 apart, centred.
        for (int n = 1; n <= unitCount; ++n) {
            // For n = 2 the slots are at -0.75 and 0.75; for n = 4 they are at -2.25, -0.75, 0.75
            // and 2.25. Formation n is stored at index n - 1.
            std::vector<convoy::UnitArrangementSystem::PointData> points;
            for (int i = 0; i < n; ++i)
                points.emplace_back(
                    Vector3(1.5f * (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f), 0, 0),
                    Vector3::zero, Vector3::one);
            formation->m_ArrangementDataList.emplace_back(points);
        }
        for (int i = 0; i < unitCount; ++i) {
            auto& unitObject = engine::SceneObject::Create("Unit", &root.transform());
            auto& unit = unitObject.AddComponent<convoy::TankUnit>();
            unit.m_BulletShooter = &unitObject.AddComponent<convoy::BulletShooter>();
            // Index 0 fires one shot straight ahead; index 1 fires three, turned by -15, 0 and 15
            // degrees.
            unit.m_BulletShooter->m_DirectionDataList = {
                convoy::BulletShooter::DirectionData({{0, 0, 0}}),
                convoy::BulletShooter::DirectionData({{0, -15, 0}, {0, 0, 0}, {0, 15, 0}})};
            unit.m_CharacterRoot =
                &engine::SceneObject::Create("Models", &unitObject.transform()).transform();
            unit.m_CharacterDataList = characters;
            // Both lists are filled in the same order, so units[i] is also the player's unit i.
            units.push_back(&unit);
            player->m_TankUnitList.emplace_back(&unit);
        }
        player->m_UnitArrangementSystem = formation;
        player->m_Param = param;
        // With multipliers of 1 the squad drives 10 units a second, or 10/60 in a default frame.
        param->m_ForwardMoveSpeed = 10;
        param->m_ForwardMoveSpeedMag = 1;
        param->m_LeftAndRightMoveSpeed = 1;
        param->m_LeftAndRightMoveSpeedMag = 1;
        param->m_FireSpeed = 30;
        lanes.SetWidth(roadWidth);
    }

    // Kept apart from the constructor so that changes made by a test are in place when Init runs.
    void Start() {
        player->Init(lanes);
        player->SetControlActive(true);
    }

    // Adds up the active bullets of both types; a type without a pool counts as zero. A bullet
    // type added to the generator must be added here too.
    int BulletsOut() {
        int n = 0;
        for (auto type : {convoy::BulletGenerator::BulletType::OrangeBall,
                          convoy::BulletGenerator::BulletType::GreenBall})
            if (auto* pool = bullets->GetPool(type)) n += pool->CountActive();
        return n;
    }
};

} // namespace squad_test
