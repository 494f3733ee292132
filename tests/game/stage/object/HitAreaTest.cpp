#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/stage/object/HitArea.h"
#include "support/TestWorld.h"

namespace {

using convoy::HitArea;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

constexpr Vector3 kInside{0, 0, 0};
constexpr Vector3 kOutside{0, 0, 20};

// A trigger box at the origin, driven by the physics steps of real frames, and what it reports.
struct Area {
    testing_support::TestWorld world;
    HitArea& area;
    std::vector<Transform*> hits;
    std::vector<Transform*> exits;

    explicit Area(bool interrupt) : area(SceneObject::Create("Area").AddComponent<HitArea>()) {
        auto& box = area.sceneObject().AddComponent<engine::BoxCollider>();
        box.size = {2, 2, 2};
        area.SetHitMode(HitArea::HitMode::Trigger, interrupt, box);
        area.SetActive(true);
        area.OnHitEvent.Add([this](Transform* target, Vector3) { hits.push_back(target); });
        area.OnExitEvent.Add([this](Transform* target) { exits.push_back(target); });
    }
    Transform& Ball(const char* name, Vector3 at) {
        auto& ball = SceneObject::Create(name);
        ball.AddComponent<engine::SphereCollider>().radius = 0.5f;
        ball.transform().SetPosition(at);
        return ball.transform();
    }
    // Long enough for a fixed step or two.
    void Step() { world.Step(3); }
};

TEST(HitAreaTest, HoldingOneContactKeepsOthersOutUntilItLeaves) {
    Area a(false);
    Transform& first = a.Ball("First", kInside);
    a.Step();
    Transform& second = a.Ball("Second", kInside);
    a.Step();
    EXPECT_EQ(a.hits, std::vector<Transform*>{&first}) << "one report per contact, the second kept out";
    EXPECT_EQ(a.area.Target(), &first);

    // The one not held leaves unnoticed; it comes back and waits again.
    second.SetPosition(kOutside);
    a.Step();
    EXPECT_TRUE(a.exits.empty());
    second.SetPosition(kInside);
    a.Step();
    EXPECT_EQ(a.hits.size(), 1u);

    // The held one leaves: its exit, then the one still inside is taken.
    first.SetPosition(kOutside);
    a.Step();
    EXPECT_EQ(a.exits, std::vector<Transform*>{&first});
    EXPECT_EQ(a.hits, (std::vector<Transform*>{&first, &second}));
    EXPECT_EQ(a.area.Target(), &second);
}

TEST(HitAreaTest, WithInterruptEachNewContactReplacesTheHeldOne) {
    Area a(true);
    Transform& first = a.Ball("First", kInside);
    a.Step();
    Transform& second = a.Ball("Second", kInside);
    a.Step();
    EXPECT_EQ(a.area.Target(), &second);
    ASSERT_GE(a.hits.size(), 2u);
    EXPECT_EQ(a.hits[0], &first);
    EXPECT_EQ(a.hits[1], &second);
}

TEST(HitAreaTest, AnObjectAlreadyInsideIsReportedOnceTheAreaIsSwitchedOn) {
    Area a(false);
    a.area.SetActive(false);
    Transform& ball = a.Ball("Ball", kInside);
    a.Step();
    EXPECT_TRUE(a.hits.empty());
    a.area.SetActive(true);
    a.Step();
    EXPECT_EQ(a.hits, std::vector<Transform*>{&ball});
    // Switching off forgets the held contact without an exit; on again, it is reported anew.
    a.area.SetActive(false);
    EXPECT_EQ(a.area.Target(), nullptr);
    a.area.SetActive(true);
    a.Step();
    EXPECT_EQ(a.hits, (std::vector<Transform*>{&ball, &ball}));
    EXPECT_TRUE(a.exits.empty());
}

} // namespace
