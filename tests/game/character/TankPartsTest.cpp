#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/character/ExtraGravity.h"
#include "game/character/Wheel.h"
#include "support/TestWorld.h"

namespace {

TEST(TankPartsTest, WheelSpinsAboutItsOwnAxisOnlyWhileActive) {
    testing_support::TestWorld world(0.1f);
    auto& wheel = engine::SceneObject::Create("Wheel").AddComponent<convoy::Wheel>();
    wheel.m_RotSpeed = 90;
    wheel.m_RotDirection = {1, 0, 0};
    wheel.transform().SetLocalEulerAngles({0, 90, 0}); // its own x now points along world -z
    world.Step(5);
    EXPECT_NEAR(wheel.transform().localEulerAngles().x, 0, 1e-3f);
    wheel.SetActive(true);
    world.Step(5);
    EXPECT_NEAR(wheel.transform().localEulerAngles().x, 45, 1e-2f);
    EXPECT_NEAR(wheel.transform().localEulerAngles().y, 90, 1e-2f);
}

// The wheel keeps its step's rotation between frames; it must turn exactly as rotating by the
// step each frame would, also when the speed or the frame time changes on the way.
TEST(TankPartsTest, WheelTurnsToTheBitAsRotatingByEachStepWould) {
    testing_support::TestWorld world(1.0f / 60.0f);
    auto& wheel = engine::SceneObject::Create("Wheel").AddComponent<convoy::Wheel>();
    wheel.m_RotSpeed = 720;
    wheel.m_RotDirection = {1, 0.5f, 0};
    wheel.SetActive(true);
    auto& reference = engine::SceneObject::Create("Reference").transform();
    auto same = [](const engine::Quaternion& a, const engine::Quaternion& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    const struct {
        float speed, dt;
        int frames;
    } legs[] = {{720, 1.0f / 60.0f, 20}, {-300, 1.0f / 60.0f, 10}, {-300, 1.0f / 30.0f, 10}};
    for (const auto& leg : legs) {
        wheel.m_RotSpeed = leg.speed;
        world.SetFrameDt(leg.dt);
        for (int i = 0; i < leg.frames; ++i) {
            world.Step();
            reference.Rotate(wheel.m_RotDirection * leg.speed * leg.dt, engine::Space::Self);
            ASSERT_TRUE(same(wheel.transform().localRotation(), reference.localRotation())) << leg.speed;
        }
    }
}

TEST(TankPartsTest, ExtraGravityScalesTheFallWhateverTheMass) {
    struct Case {
        float multiplier, mass;
    } cases[] = {{1, 1}, {2.5f, 1}, {2.5f, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        testing_support::TestWorld world(0.02f); // one fixed step a frame
        auto& object = engine::SceneObject::Create("Rider");
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.mass = c.mass;
        object.AddComponent<convoy::ExtraGravity>().Multiplier = c.multiplier;
        // The first frame's step falls under plain gravity; the behaviour starts after it.
        world.Step(11);
        const float g = engine::PhysicsWorld::gravity().y;
        EXPECT_NEAR(body.velocity.y, g * (0.02f + 0.2f * c.multiplier), 1e-3f);
    }
}

} // namespace
