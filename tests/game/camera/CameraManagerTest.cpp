/*
 * The tests run a camera manager and a camera brain together in a stepped world and check
 * priorities, the brain's default blend and the start and finished events. Each test declares the
 * world first and then a Scene, which builds the output camera and wakes a manager with a given
 * table of modes and cameras. Registering and switching change priorities, table and default blend
 * at once, while blending, blend events and end callbacks appear only as the world steps.
 * Expectations after a step therefore depend on the exact number of frames run before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/CameraManager.h"
#include "game/camera/VcamSwingX.h"
#include "support/TestWorld.h"

using namespace convoy;
using engine::CameraBlendDefinition;
using engine::SceneObject;
using engine::VirtualCamera;
using Style = CameraBlendDefinition::Style;

namespace {

// Body and aim are set to None so that no follow or look-at work takes part; the tests that use
// this helper care about which camera is live, not where it stands.
VirtualCamera& MakeVcam(const char* name, int priority = VirtualCamera::DEFAULT_PRIORITY) {
    auto& vcam = SceneObject::Create(name).AddComponent<VirtualCamera>();
    vcam.body().mode = VirtualCamera::BodySettings::Mode::None;
    vcam.aim().mode = VirtualCamera::AimSettings::Mode::None;
    vcam.SetPriority(priority);
    return vcam;
}

// The output camera with an authored blend of one linear second.
struct Scene {
    // Members are initialised from top to bottom, so the object exists before its components are
    // added. With the world declared before the Scene, these references also go away before the
    // world is torn down.
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    engine::CameraBrain& brain = cameraObject.AddComponent<engine::CameraBrain>();
    // Holds one entry per manager event in firing order. The listeners capture this Scene by
    // pointer, so it must not be moved or copied while the manager can still fire.
    std::vector<std::string> events;

    Scene() { brain.SetDefaultBlend({Style::Linear, 1.0f}); }

    // Fields are wired before the manager wakes, as an editor would.
    CameraManager& MakeManager(std::vector<CameraData> table) {
        auto& object = SceneObject::Create("CameraManager");
        // An active object would wake the component as soon as it is added, before the brain and
        // the table are there, and the first camera would not be chosen from the table.
        object.SetActive(false);
        auto& manager = object.AddComponent<CameraManager>();
        manager.SetCamera(&brain);
        manager.SetCameraDataList(std::move(table));
        object.SetActive(true);
        // The listeners are added after the wake-up, so events records nothing that may fire
        // during it.
        manager.OnBlendStartEvent.Add([this] { events.push_back("start"); });
        manager.OnBlendFinishedEvent.Add([this] { events.push_back("finished"); });
        return manager;
    }
};

} // namespace

TEST(CameraManager, CreationCutsToTheDefaultModeThenWatchesLaterSwitches) {
    testing_support::TestWorld world(0.1f);
    Scene s;
    auto& a = MakeVcam("A");
    auto& b = MakeVcam("B");
    // Both rows carry the same mode. The first one wins, so a becomes current, and b is pushed
    // down to the negative priority.
    auto& manager = s.MakeManager({{CameraMode::Run, &a}, {CameraMode::Run, &b}});
    EXPECT_EQ(manager.CurrentVirtualCamera(), &a);
    EXPECT_EQ(a.priority(), CameraManager::ACTIVE_PRIORITY);
    EXPECT_EQ(b.priority(), CameraManager::NEGATIVE_PRIORITY);
    EXPECT_EQ(s.brain.defaultBlend().style, Style::Linear); // already back on the authored blend
    EXPECT_EQ(manager.OutputCamera(), &s.camera);

    world.Step(3);
    EXPECT_FALSE(s.brain.IsBlending()); // the first camera was a cut
    EXPECT_TRUE(s.events.empty());      // and the first activation is not watched

    int ended = 0;
    // Forcing b in makes it the camera found for Run, so setting the same mode again leads to a
    // different camera and a real blend.
    ASSERT_TRUE(manager.TryAddVCam(CameraMode::Run, &b, true));
    manager.SetMode(CameraMode::Run, [&] { ++ended; });
    world.Step();
    EXPECT_EQ(s.events, std::vector<std::string>{"start"});
    EXPECT_TRUE(s.brain.IsBlending());
    // The blend lasts 1 s at 0.1 s a frame: the step above started it, and ten more carry it to
    // its end.
    world.Step(10);
    EXPECT_FALSE(s.brain.IsBlending());
    EXPECT_EQ(ended, 0); // noticed on the frame after the blend ends
    world.Step();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(s.events, (std::vector<std::string>{"start", "finished"}));
    // Further frames show that the callback is dropped after its single run.
    world.Step(5);
    EXPECT_EQ(ended, 1);
}

// Without a row to activate, the cut prepared for the first camera stays the brain's default
// blend. Idle frames do not end this; the brain's first cut does, whichever camera causes it, and
// the authored linear second comes back then.
TEST(CameraManager, EmptyTableKeepsTheCutUntilTheBrainsFirstCut) {
    testing_support::TestWorld world;
    Scene s;
    auto& manager = s.MakeManager({});
    EXPECT_EQ(manager.CurrentVirtualCamera(), nullptr);
    EXPECT_EQ(s.brain.defaultBlend().style, Style::Cut);
    world.Step(3);
    EXPECT_EQ(s.brain.defaultBlend().style, Style::Cut);

    MakeVcam("Stray"); // not in the table, but the brain cuts to it
    world.Step();
    EXPECT_EQ(s.brain.defaultBlend().style, Style::Linear);
    EXPECT_EQ(s.brain.defaultBlend().time, 1.0f);
    EXPECT_EQ(manager.CurrentVirtualCamera(), nullptr);
}

TEST(CameraManager, RowsWithDestroyedCamerasArePassedOverButKept) {
    testing_support::TestWorld world;
    Scene s;
    auto& gone = MakeVcam("Gone");
    auto& second = MakeVcam("Second");
    std::vector<CameraData> table{{CameraMode::Run, &gone}, {CameraMode::Run, &second}};
    engine::Destroy(gone.sceneObject());
    // The step lets the destruction complete, so the manager wakes with a table whose first row
    // points to a camera that is gone.
    world.Step();
    auto& manager = s.MakeManager(std::move(table));
    EXPECT_EQ(manager.CurrentVirtualCamera(), &second);
    VirtualCamera* found = nullptr;
    EXPECT_TRUE(manager.TryGetVCam(CameraMode::Run, found));
    EXPECT_EQ(found, &second);
    // The lookup skips the dead row without erasing it, so the table keeps its size and row order.
    EXPECT_EQ(manager.CameraDataList().size(), 2u);
}

TEST(CameraManager, RegisteringOverAModeNeedsForceAndDoesNotSwitch) {
    testing_support::TestWorld world;
    Scene s;
    auto& old = MakeVcam("Old");
    auto& fresh = MakeVcam("Fresh");
    auto& manager = s.MakeManager({{CameraMode::Run, &old}});

    // A refused registration must leave no trace: the row count and the old camera's priority stay
    // as they were.
    EXPECT_FALSE(manager.TryAddVCam(CameraMode::Run, &fresh, false));
    EXPECT_EQ(manager.CameraDataList().size(), 1u);
    EXPECT_EQ(old.priority(), CameraManager::ACTIVE_PRIORITY);

    EXPECT_TRUE(manager.TryAddVCam(CameraMode::Run, &fresh, true));
    ASSERT_EQ(manager.CameraDataList().size(), 1u);
    EXPECT_EQ(manager.CameraDataList().back().VCam(), &fresh);
    EXPECT_EQ(old.priority(), CameraManager::NEGATIVE_PRIORITY);
    // Between a forced registration and the next SetMode, the table and the current camera
    // disagree: Run already leads to fresh, while old is still current at the negative priority.
    EXPECT_EQ(manager.CurrentVirtualCamera(), &old);
    EXPECT_EQ(fresh.priority(), VirtualCamera::DEFAULT_PRIORITY); // untouched until SetMode

    // A null camera is stored but never found.
    const auto other = static_cast<CameraMode>(5);
    // A row with a null camera does not count as occupying its mode, so the second call succeeds
    // without force and appends another row: 1 + 2 = 3.
    EXPECT_TRUE(manager.TryAddVCam(other, nullptr, false));
    EXPECT_TRUE(manager.TryAddVCam(other, nullptr, false));
    EXPECT_EQ(manager.CameraDataList().size(), 3u);
    // Starts out non-null, so the null afterwards proves that a failed lookup clears its out
    // parameter.
    VirtualCamera* found = &old;
    EXPECT_FALSE(manager.TryGetVCam(other, found));
    EXPECT_EQ(found, nullptr);
}

TEST(CameraManager, ListRegistrationStopsAtTheFirstFailure) {
    testing_support::TestWorld world;
    Scene s;
    // The game has one mode; further values of the enum stand in for modes to come.
    const auto second = static_cast<CameraMode>(1);
    const auto third = static_cast<CameraMode>(2);
    auto& a = MakeVcam("A");
    auto& b = MakeVcam("B");
    auto& c = MakeVcam("C");
    auto& d = MakeVcam("D");
    auto& manager = s.MakeManager({{CameraMode::Run, &a}});

    // Rows are registered in list order and are not rolled back. b and c go in, then Run fails
    // because a holds it, so the call returns false with the table grown from one row to three and
    // d left out.
    const CameraList list({{second, &b}, {third, &c}, {CameraMode::Run, &d}});
    EXPECT_FALSE(manager.TryAddVCamList(list, false));
    ASSERT_EQ(manager.CameraDataList().size(), 3u);
    EXPECT_EQ(manager.CameraDataList()[1].VCam(), &b);
    EXPECT_EQ(manager.CameraDataList()[2].VCam(), &c);
    // An empty list has no row that could fail, so it counts as success.
    EXPECT_TRUE(manager.TryAddVCamList(CameraList{}, false));

    // The list form of TryAddVCam takes the list's camera for the mode, or registers null.
    VirtualCamera* fromList = nullptr;
    EXPECT_TRUE(list.TryGetCamera(third, fromList));
    EXPECT_EQ(fromList, &c);
    // The list reports success even for a mode it does not hold and hands back null, so a caller
    // has to check the pointer as well as the result.
    EXPECT_TRUE(list.TryGetCamera(static_cast<CameraMode>(7), fromList));
    EXPECT_EQ(fromList, nullptr);
    EXPECT_TRUE(manager.TryAddVCam(static_cast<CameraMode>(7), list, false));
    EXPECT_EQ(manager.CameraDataList().back().VCam(), nullptr);
}

TEST(CameraManager, CustomBlendLastsOneSwitchOnly) {
    testing_support::TestWorld world;
    Scene s;
    auto& a = MakeVcam("A");
    auto& manager = s.MakeManager({{CameraMode::Run, &a}});
    world.Step();
    manager.SetMode(CameraMode::Run, Style::EaseIn, 0.25f, nullptr);
    EXPECT_EQ(s.brain.defaultBlend().style, Style::EaseIn);
    EXPECT_EQ(s.brain.defaultBlend().time, 0.25f);
    // A plain SetMode puts the authored blend back, so the custom quarter second does not leak
    // into later switches.
    manager.SetMode(CameraMode::Run);
    EXPECT_EQ(s.brain.defaultBlend().style, Style::Linear);
    EXPECT_EQ(s.brain.defaultBlend().time, 1.0f);

    // A failed switch changes nothing, blend included.
    s.brain.SetDefaultBlend({Style::HardOut, 3.0f});
    manager.SetMode(static_cast<CameraMode>(5), Style::EaseIn, 0.25f, nullptr);
    EXPECT_EQ(s.brain.defaultBlend().style, Style::HardOut);
    EXPECT_EQ(manager.CurrentCameraMode(), CameraMode::Run);
}

// The end callback belongs to the camera that was asked for, not to whichever blend finishes next.
// It waits through the intruder's blend and runs once b is live at the end of a later one.
TEST(CameraManager, SwitchToACameraThatIsNotLiveWhenTheBlendEndsKeepsItsCallback) {
    testing_support::TestWorld world(0.1f);
    Scene s;
    auto& a = MakeVcam("A");
    auto& b = MakeVcam("B", 0);
    auto& manager = s.MakeManager({{CameraMode::Run, &a}});
    world.Step();

    int ended = 0;
    manager.TryAddVCam(CameraMode::Run, &b, true);
    manager.SetMode(CameraMode::Run, [&] { ++ended; });
    world.Step(2);
    auto& intruder = MakeVcam("Intruder", 50); // takes over mid-blend
    // Fifteen frames are 1.5 s, longer than the 1 s blend to the intruder. That blend is over by
    // now, yet it added no "finished" entry.
    world.Step(15);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(s.events, (std::vector<std::string>{"start", "start"}));

    // With the intruder disabled, b wins again and a third blend starts, which ends within the
    // next fifteen frames.
    intruder.SetEnabled(false);
    world.Step(15);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(s.events, (std::vector<std::string>{"start", "start", "start", "finished"}));
}

TEST(CameraManager, ExtensionLookups) {
    testing_support::TestWorld world;
    Scene s;
    auto& a = MakeVcam("A");
    auto& swing = a.sceneObject().AddComponent<VcamSwingX>();
    auto& manager = s.MakeManager({{CameraMode::Run, &a}});

    EXPECT_EQ(manager.GetExtension<VcamSwingX>(CameraMode::Run), &swing);
    EXPECT_EQ(manager.GetCurrentVirtualCameraExtension<VcamSwingX>(), &swing);
    VcamSwingX* found = nullptr;
    EXPECT_TRUE(manager.TryGetCurrentVirtualCameraExtension(found));
    EXPECT_EQ(found, &swing);

    EXPECT_EQ(manager.GetExtension<engine::CameraNoise>(CameraMode::Run), nullptr);
    engine::CameraNoise* noise = nullptr;
    EXPECT_FALSE(manager.TryGetExtension(CameraMode::Run, noise));
    // found still points to swing from the lookup above, so the null below shows that a mode
    // without a camera resets it.
    EXPECT_FALSE(manager.TryGetExtension(static_cast<CameraMode>(3), found));
    EXPECT_EQ(found, nullptr);
}

TEST(CameraManager, DestroyedManagerNoLongerListensToTheBrain) {
    testing_support::TestWorld world;
    Scene s;
    auto& manager = s.MakeManager({}); // no camera yet: the cut listener is still waiting
    // The manager is destroyed while its cut listener is still registered, so its teardown has to
    // remove the listener itself; the final count of zero checks that.
    engine::Destroy(manager.sceneObject());
    world.Step();
    EXPECT_EQ(CameraManager::Instance(), nullptr);
    MakeVcam("Late");
    world.Step(); // the brain's first cut must not reach the freed manager
    EXPECT_EQ(s.brain.CameraCutEvent.Count(), 0u);
}
