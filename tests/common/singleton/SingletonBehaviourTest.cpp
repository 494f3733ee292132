/*
 * Checks which copy of a scene singleton is kept and when Instance finds it: the first to wake
 * registers, a later one destroys its own object, and a kept one outlives scene loads. A plain
 * class singleton is checked at the end.
 */
#include <gtest/gtest.h>

#include "common/singleton/Singleton.h"
#include "common/singleton/SingletonBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace convoy;
using engine::SceneObject;
using testing_support::TestWorld;

namespace {

class Manager : public SingletonBehaviour<Manager> {};

TEST(SingletonBehaviourTest, FirstCopyWinsAndLaterCopyRemovesItself) {
    TestWorld world;
    auto& first = SceneObject::Create("First").AddComponent<Manager>();
    // Held by a Ref because the object destroys itself; the Ref turns empty where a reference
    // would dangle.
    engine::Ref<SceneObject> second(&SceneObject::Create("Second"));
    second->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(world.log().Count("dest Second"), 1);
    world.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::Instance(), &first);
}

TEST(SingletonBehaviourTest, InstanceAskedBeforeAwakeFindsTheObjectWhichThenRegistersQuietly) {
    TestWorld world;
    auto& obj = SceneObject::Create("Sleeping");
    // Switched off before the component is added, so Awake waits for the SetActive(true) below.
    obj.SetActive(false);
    auto& m = obj.AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), nullptr); // inactive objects are not found
    obj.SetActive(true);                       // Awake registers it
    EXPECT_EQ(Manager::Instance(), &m);
    EXPECT_FALSE(world.log().Contains("dest "));
}

TEST(SingletonBehaviourTest, InstanceIsEmptyAfterTheOnlyCopyIsDestroyed) {
    TestWorld world;
    auto& m = SceneObject::Create("Only").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &m);
    engine::Destroy(m.sceneObject());
    world.Step();
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SingletonBehaviourTest, KeptInstanceSurvivesReloadsAndTheReloadedCopyGoes) {
    TestWorld world;
    // The builder runs on each load, so the second load makes another Manager. It finds the kept
    // one registered and goes, which is the one log entry counted below.
    engine::SceneManager::RegisterScene("Level", [](engine::Scene&) {
        SceneObject::Create("Manager").AddComponent<Manager>().SetDontDestroy(true);
    });
    engine::World::Get().LoadNow("Level");
    Manager* kept = Manager::Instance();
    ASSERT_NE(kept, nullptr);
    engine::SceneManager::LoadScene("Level");
    world.Step(2);
    EXPECT_EQ(Manager::Instance(), kept);
    EXPECT_EQ(world.log().Count("dest Manager"), 1);
}

struct Counter : Singleton<Counter> {
    int value = 0;
};

TEST(SingletonTest, InstanceIsMadeOnceAndShared) {
    // Written through one call and read through another, so the value survives only in a shared
    // instance.
    Counter::Instance().value = 3;
    EXPECT_EQ(Counter::Instance().value, 3);
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
}

} // namespace
