#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/StagingBase.h"
#include "support/TestWorld.h"

using convoy::StagingBase;

namespace {

// A staging the way the game writes them: a routine that raises the flag, scales its object
// up for a while and clears the flag; Revert puts the scale back.
class GrowStaging : public StagingBase {
public:
    void StartStaging() override {
        StopAllRoutines();
        StartRoutine(Play());
    }
    void Revert() override {
        StopAllRoutines();
        SetInStaging(false);
        transform().SetLocalScale(engine::Vector3::one);
    }

private:
    engine::Routine Play() {
        SetInStaging(true);
        transform().SetLocalScale({2, 2, 2});
        co_await engine::WaitForSeconds{0.5f};
        SetInStaging(false);
    }
};

} // namespace

TEST(StagingBaseTest, TheWaitingSideSeesTheFlagRiseAndFall) {
    testing_support::TestWorld world(0.1f);
    auto& object = engine::SceneObject::Create("Staging");
    object.AddComponent<GrowStaging>();
    // The game state machine holds it as a plain staging.
    engine::Ref<StagingBase> staging = object.GetComponent<StagingBase>();
    ASSERT_TRUE(staging);
    EXPECT_FALSE(staging->InStaging());

    staging->StartStaging();
    EXPECT_TRUE(staging->InStaging());
    EXPECT_TRUE(world.StepUntil([&] { return !staging->InStaging(); }, 20));
    EXPECT_EQ(object.transform().localScale(), engine::Vector3(2, 2, 2));

    // Revert in the middle of a play stops it and restores the resting look.
    staging->StartStaging();
    world.Step();
    staging->Revert();
    EXPECT_FALSE(staging->InStaging());
    EXPECT_EQ(object.transform().localScale(), engine::Vector3::one);
    world.Step(10);
    EXPECT_FALSE(staging->InStaging());
}
