/*
 * Checks that a gauge places itself at its target's screen point and leaves that place once
 * following is off. GaugeScene builds the gauge, bar, camera and target afresh for each case, and
 * Expected projects the target's current position, so a test moves the target, steps the world and
 * compares. Following needs both references set before it is switched on.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ui/UIGauge.h"
#include "support/TestWorld.h"

using convoy::UIGauge;
using engine::SceneObject;
using engine::Vector3;

namespace {

struct GaugeScene {
    engine::Camera* camera = &SceneObject::Create("Camera").AddComponent<engine::Camera>();
    engine::Transform* target = &SceneObject::Create("Target").transform();
    engine::Image* bar;
    UIGauge* gauge;

    GaugeScene() {
        auto& object = SceneObject::Create("Gauge");
        // Kept inactive until the bar is set, so the gauge already has its bar when the object is
        // first activated.
        object.SetActive(false);
        bar = &SceneObject::Create("Bar", &object.transform()).AddComponent<engine::Image>();
        gauge = &object.AddComponent<UIGauge>();
        gauge->SetBar(bar);
        object.SetActive(true);
        // This z differs from the target's 10, so a gauge that copied the target's depth would
        // fail against Expected.
        object.transform().SetPosition({0, 0, 7});
        target->SetPosition({0, 0, 10});
    }
    Vector3 Expected() const {
        const Vector3 p = camera->WorldToScreenPoint(target->position());
        return {p.x, p.y, 7};
    }
};

} // namespace

TEST(UIGaugeTest, FollowingNeedsBothCameraAndTarget) {
    struct Case {
        bool camera, target, active;
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        testing_support::TestWorld world;
        GaugeScene scene;
        EXPECT_EQ(scene.bar->fillAmount(), 0.0f) << "emptied on creation";
        if (c.camera) scene.gauge->SetCamera(scene.camera);
        if (c.target) scene.gauge->SetTarget(scene.target);
        scene.gauge->SetFollowActive(true);
        EXPECT_EQ(scene.gauge->IsFollowActive(), c.active);
        if (c.active) {
            EXPECT_EQ(scene.gauge->transform().position(), scene.Expected()) << "followed at once, own z kept";
        }
    }
}

TEST(UIGaugeTest, FollowsInTheEngineCallItsUpdateTypeNames) {
    for (const UIGauge::UpdateType type :
         {UIGauge::UpdateType::Update, UIGauge::UpdateType::LateUpdate, UIGauge::UpdateType::FixedUpdate}) {
        testing_support::TestWorld world(0.02f);
        GaugeScene scene;
        scene.gauge->SetCamera(scene.camera);
        scene.gauge->SetTarget(scene.target);
        scene.gauge->SetUpdateType(type);
        scene.gauge->SetFollowActive(true);
        world.Step(); // fixed steps reach a behaviour once it has started
        // A new target position, so that a match can't be left over from the follow before it.
        scene.target->SetPosition({1.5f, -0.5f, 12});
        world.Step();
        EXPECT_EQ(scene.gauge->transform().position(), scene.Expected()) << static_cast<int>(type);

        scene.gauge->SetFollowActive(false);
        // Expected now projects this point, so a gauge that stayed where it was no longer matches.
        scene.target->SetPosition({-1, 1, 9});
        world.Step();
        EXPECT_NE(scene.gauge->transform().position(), scene.Expected()) << "stays put once off";
        scene.gauge->SetValue(0.4f);
        EXPECT_FLOAT_EQ(scene.bar->fillAmount(), 0.4f);
    }
}
