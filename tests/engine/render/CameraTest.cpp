/*
 * Checks the camera's mapping between world and screen against values worked out by hand, for
 * perspective, orthographic and partial-viewport cameras, and checks which camera main() picks.
 * Each test builds a TestWorld first, then sets the screen resolution where pixels matter, and
 * then makes its cameras. Screen points are in pixels from the bottom left, with z as the distance
 * along the camera's view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
Camera& MakeCamera(const Vector3& position, const Vector3& lookAt, std::string tag = {}) {
    SceneObject& o = SceneObject::Create("Camera");
    o.tag = std::move(tag);
    o.transform().SetPosition(position);
    o.transform().LookAt(lookAt);
    return o.AddComponent<Camera>();
}
} // namespace

TEST(CameraTest, WorldToScreenForAKnownSetup) {
    TestWorld world;
    Screen::SetResolution(540, 960);
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    // top is 10 * tan(30°), about 5.77, and right is 5.77 * 540 / 960, about 3.25. A point at half
    // of right therefore lands at x = 270 + 135 = 405.
    const float top = 10 * std::tan(30 * Mathf::Deg2Rad); // fov 60: the top edge at distance 10
    const float right = top * 540.0f / 960.0f;
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 0, 0}, {270, 480, 10}},
        {{0, top, 0}, {270, 960, 10}},
        {{-right, -top, 0}, {0, 0, 10}},
        {{right * 0.5f, 0, 0}, {405, 480, 10}},
        {{0, 0, 10}, {270, 480, 20}},
    };
    for (const Case& c : cases) {
        const Vector3 s = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        // The depth in s.z is what lets a flat screen position go back to a single world point.
        const Vector3 back = cam.ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
    }
}

TEST(CameraTest, RoundTripsFromATiltedCameraAndRaysPassThroughThePoint) {
    TestWorld world;
    Screen::SetResolution(540, 960);
    Camera& cam = MakeCamera({3, 12, -8}, {0, 0, 6});
    cam.SetFieldOfView(45);
    for (const Vector3& p : {Vector3{0, 0, 6}, Vector3{-2, 1, 10}, Vector3{1.5f, 0, 3}}) {
        const Vector3 s = cam.WorldToScreenPoint(p);
        const Vector3 back = cam.ScreenToWorldPoint(s);
        EXPECT_LT(Vector3::Distance(back, p), 1e-3f);
        const Ray ray = cam.ScreenPointToRay(s);
        const Vector3 toPoint = (p - ray.origin).Normalized();
        // Both vectors have unit length, so the dot product is the cosine of the angle between
        // them. The limit allows about a quarter of a degree.
        EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0.99999f);
    }
    // The projection maps the near and far planes to -1 and +1.
    const Matrix4x4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
    // Lies on the view axis exactly at the near distance, so its depth after projection should be
    // -1.
    const Vector3 nearCentre = cam.transform().position() + cam.transform().forward() * cam.nearClipPlane();
    EXPECT_NEAR(vp.MultiplyPoint(nearCentre).z, -1.0f, 1e-4f);
}

TEST(CameraTest, OrthographicAndViewportRect) {
    TestWorld world;
    Screen::SetResolution(500, 1000);
    Camera& cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(4); // 8 units tall, 4 wide
    // The size is half the height, so (2, 4) is the top right corner of the view, and z is the 5
    // units from the camera.
    EXPECT_EQ(cam.WorldToScreenPoint({2, 4, 0}), Vector3(500, 1000, 5));
    cam.SetRect(Rect(0.5f, 0, 0.5f, 1)); // right half: 250 x 1000
    EXPECT_EQ(cam.pixelWidth(), 250);
    EXPECT_NEAR(cam.aspect(), 0.25f, 1e-6f);
    // The centre of the right half is 250 + 250 / 2 = 375, so the viewport's offset has to be
    // added as well as its size.
    EXPECT_EQ(cam.WorldToScreenPoint({0, 0, 0}), Vector3(375, 500, 5));
    // Orthographic rays all run along the camera's forward direction, whichever pixel they start
    // from.
    EXPECT_EQ(cam.ScreenPointToRay({375, 500, 0}).direction, Vector3(0, 0, 1));
}

TEST(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    TestWorld world;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera({0, 0, -1}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), &first);
    Camera& tagged = MakeCamera({0, 0, -1}, {0, 0, 0}, "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    // Enabled again first, so that the inactive object alone is the reason for falling back to the
    // other camera.
    tagged.SetEnabled(true);
    tagged.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
}
