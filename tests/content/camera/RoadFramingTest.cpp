/*
 * Runs a camera brain and a virtual camera behind a squad placed at various side positions, then
 * checks where the camera stands and which way it faces. Each case builds its own world, so no
 * camera or squad carries over to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/camera/RoadFraming.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using engine::SceneObject;
using engine::Vector3;

// The camera takes only its share of the squad's side step, and slides rather than turns:
// it looks straight down the road wherever the squad is.
TEST(RoadFramingTest, TheCameraTakesItsShareOfASideStepAndKeepsLookingDownTheRoad) {
    struct Case {
        float share, centre, squadX, cameraX;
    };
    // The expected x is centre + share * (squadX - centre): a share of 0.3, centre 2 and squad at
    // 6 give 2 + 0.3 * 4 = 3.2. Shares of 1 and 0 cover full following and none.
    const Case cases[] = {{0.3f, 0.0f, 4.0f, 1.2f}, {0.3f, 0.0f, -4.0f, -1.2f}, {0.3f, 2.0f, 2.0f, 2.0f},
                          {0.3f, 2.0f, 6.0f, 3.2f}, {1.0f, 0.0f, 4.0f, 4.0f},   {0.0f, 0.0f, 4.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "share " << c.share << " centre " << c.centre << " squad " << c.squadX);
        testing_support::TestWorld world;
        auto& brain = SceneObject::Create("Main Camera").AddComponent<engine::CameraBrain>();
        auto& squad = SceneObject::Create("Squad").transform();
        squad.SetPosition({c.squadX, 0, 30});
        auto& vcamObject = SceneObject::Create("RunCamera");
        auto& vcam = vcamObject.AddComponent<engine::VirtualCamera>();
        vcam.SetFollow(&squad);
        vcam.SetLookAt(&squad);
        vcam.body().followOffset = {0, 15, -14};
        // Damping is zero here and in the aim, so the camera does not ease towards its place and a
        // few steps are enough to compare exact positions.
        vcam.body().damping = Vector3::zero;
        vcam.aim().trackedObjectOffset = {0, 0, 9};
        vcam.aim().horizontalDamping = vcam.aim().verticalDamping = 0.0f;
        auto& framing = vcamObject.AddComponent<convoy::content::RoadFraming>();
        framing.SetFollowShare(c.share);
        const float centre = c.centre;
        framing.SetRoadCentre([centre] { return centre; });
        world.Step(3);

        const Vector3 at = brain.transform().position();
        EXPECT_NEAR(at.x, c.cameraX, 1e-3f);
        EXPECT_NEAR(at.y, 15.0f, 1e-3f);
        const Vector3 forward = brain.transform().forward();
        // In the first case the camera stands at 1.2 and the squad at 4, so aiming at the squad
        // itself would give a positive forward.x.
        EXPECT_NEAR(forward.x, 0.0f, 1e-4f) << "no yaw towards the squad";
    }
}
