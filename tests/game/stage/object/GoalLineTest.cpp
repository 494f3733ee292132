/*
 * Checks the goal line: when it accepts a contact, what it sets off, and how it is sized. A
 * contact counts if the line is switched on, has not been hit before and meets an object that
 * carries the goal marker; it then raises its begin event and starts its particles. One test calls
 * OnHit directly to go through the conditions, another lets physics steps deliver the contact
 * through the trigger. Each line is instantiated from a template wired in code, inside a TestWorld
 * opened first.
 */
#include <gtest/gtest.h>

#include "engine/core/Vector4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/effect/ParticlePlayer.h"
#include "game/stage/object/GoalLine.h"
#include "game/stage/object/HitArea.h"
#include "game/stage/object/HitTargetInterfaces.h"
#include "support/TestWorld.h"

using convoy::GoalLine;
using convoy::HitArea;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

namespace {

// Carries the goal marker and nothing else, so a test object can count as a goal target without
// being a full tank.
class GoalTargetStandIn : public engine::Behaviour, public convoy::IGoalTarget {};

// A line 9 wide and 2 deep whose trigger covers the whole strip up to 2 high, wired as content
// wires it.
engine::Template<GoalLine> LineTemplate() {
    return engine::Template<GoalLine>("GoalLine", [](SceneObject& root) -> GoalLine& {
        auto& line = root.AddComponent<GoalLine>();
        // These sizes match the strip's scale below. They are what the line reports and tiles by
        // until Set is called.
        line.m_EditorWidth = 9.0f;
        line.m_EditorLength = 2.0f;
        auto& strip = SceneObject::Create("Root", &root.transform());
        strip.transform().SetLocalScale({9, 1, 2});
        line.m_Root = &strip.transform();
        line.m_Renderer = &strip.AddComponent<engine::MeshRenderer>(
            engine::Mesh::Plane(1, 1, 1), engine::Material::Create("Standard", "Goal"));
        auto& areaObject = SceneObject::Create("HitArea", &strip.transform());
        auto& box = areaObject.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.center = {0, 1, 0};
        // The box inherits the strip's scale of 9, 1, 2, so a unit size in x and z fills the
        // strip. Twice the height around a centre of 1 makes it reach from 0 to 2.
        box.size = {1, 2, 1};
        auto& area = areaObject.AddComponent<HitArea>();
        area.m_Collider = &box;
        // Interruptible, so a bullet lingering in the trigger cannot hide a tank behind it.
        area.SetHitMode(HitArea::HitMode::Trigger, true);
        // The area starts switched off, so a line takes no contacts until SetActive turns it on.
        area.SetActive(false);
        line.m_HitArea = &area;
        auto& particles = SceneObject::Create("Particles", &root.transform());
        auto& system = particles.AddComponent<engine::ParticleSystem>();
        // Without this the particles could start on their own, and isPlaying would not prove that
        // the goal set them off.
        system.main().playOnAwake = false;
        auto& player = particles.AddComponent<convoy::ParticlePlayer>();
        player._particleList.push_back(&system);
        line.m_GoalParticle = &player;
        return line;
    });
}

engine::ParticleSystem& Particles(GoalLine& line) {
    return *line.m_GoalParticle->_particleList.front();
}

// Something that drives onto the line: a unit box, carrying the goal marker or not.
SceneObject& Visitor(bool isGoalTarget, const Vector3& position) {
    auto& object = SceneObject::Create(isGoalTarget ? "Tank" : "Bullet");
    object.transform().SetPosition(position);
    object.AddComponent<engine::BoxCollider>();
    if (isGoalTarget) object.AddComponent<GoalTargetStandIn>();
    return object;
}

} // namespace

TEST(GoalLineTest, OnlyAnActiveLineTakesAGoalTargetAndOnlyOnce) {
    struct Case {
        const char* name;
        bool active;
        bool target;
        bool goalTarget;
        bool expectHit;
    };
    // The last three cases each lack one condition, so a wrongly accepted contact points at the
    // check that failed.
    const Case cases[] = {
        {"goal target on an active line", true, true, true, true},
        {"no goal marker", true, true, false, false},
        {"no target", true, false, false, false},
        {"inactive line", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;
        GoalLine& line = *engine::Instantiate(LineTemplate());
        int begins = 0;
        line.OnGoalBeginEvent.Add([&] { ++begins; });
        line.SetActive(c.active);
        // Placed 50 units away, well outside the trigger, so the direct OnHit call is the one
        // source of contact. A null target has to be refused without a crash.
        engine::Transform* target =
            c.target ? &Visitor(c.goalTarget, Vector3(0, 0, -50)).transform() : nullptr;
        line.OnHit(target, Vector3::zero);
        EXPECT_EQ(line.IsHit(), c.expectHit);
        EXPECT_EQ(begins, c.expectHit ? 1 : 0);
        EXPECT_EQ(Particles(line).isPlaying(), c.expectHit);

        // A second tank changes nothing, and a refused contact did not use the line up.
        line.SetActive(true);
        // The count ends at 1 in every case, for two reasons: a line that was already hit ignores
        // this tank even after being switched on again, while one that refused the first contact
        // accepts it now.
        line.OnHit(&Visitor(true, Vector3(0, 0, -50)).transform(), Vector3::zero);
        EXPECT_TRUE(line.IsHit());
        EXPECT_EQ(begins, 1);
    }
}

TEST(GoalLineTest, ATankInsideTheTriggerIsTakenOnceTheLineIsSwitchedOn) {
    testing_support::TestWorld world;
    GoalLine& line = *engine::Instantiate(LineTemplate());
    int begins = 0;
    line.OnGoalBeginEvent.Add([&] { ++begins; });
    // Both visitors lie within the 9 by 2 strip from the start. The one without the marker shares
    // the trigger and must not keep the tank from being found.
    Visitor(false, Vector3(-2, 0.5f, 0));
    Visitor(true, Vector3(3, 0.5f, 0.5f));
    world.Step(3);
    EXPECT_FALSE(line.IsHit());
    EXPECT_FALSE(Particles(line).isPlaying());

    line.SetActive(true);
    // Nothing has moved since the line was switched on, so an object already inside must be picked
    // up, not just one that enters. Three steps also show that staying inside does not raise the
    // event again.
    world.Step(3);
    EXPECT_TRUE(line.IsHit());
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(Particles(line).isPlaying());
}

TEST(GoalLineTest, SizeScalesTheRootAndTilesOnceAUnit) {
    testing_support::TestWorld world;
    GoalLine& line = *engine::Instantiate(LineTemplate());
    // Reads the block afresh on each call, since Set is expected to change it between the two
    // checks.
    auto tiling = [&] {
        engine::MaterialPropertyBlock block;
        line.m_Renderer->GetPropertyBlock(block, 0);
        return block.GetVector(GoalLine::MAIN_TEXTURE_TILING_ID);
    };
    // The editor sizes are applied on instantiation, before any call to Set.
    EXPECT_EQ(tiling(), Vector4(9, 2, 0, 0));
    EXPECT_EQ(line.Length(), 2.0f);
    line.Set(6.0f, 3.0f);
    // Width goes to x and length to z; the height scale stays 1. The texture repeats once per
    // unit, so 6 by 3 units give a tiling of 6 and 3.
    EXPECT_EQ(line.m_Root->localScale(), Vector3(6, 1, 3));
    EXPECT_EQ(tiling(), Vector4(6, 3, 0, 0));
    EXPECT_EQ(line.Width(), 6.0f);
    EXPECT_EQ(line.Length(), 3.0f);
}
