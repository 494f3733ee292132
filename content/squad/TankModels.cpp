// The five tank models. Each reads apart from the others from behind and above: a small round
// scout, a twin-gun tank with a box turret, a low laser tank with a dome and a glowing tip, a
// wide rocket carrier with a tilted launcher, and a heavy tank with skirts and a coiled gun.
// The hull and turret are white in their vertex colours so the kind's table colour tints them;
// tracks, guns and details keep their own colours.
#include <vector>

#include "content/squad/Squad.h"
#include "content/squad/SquadLook.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/BlobShadow.h"
#include "game/character/Wheel.h"
#include "game/stage/object/HitTarget.h"
#include "game/ui/RendererColorChanger.h"

namespace convoy::content {

namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector3;
using squad_look::MeshBuilder;
using Kind = GameDefine::CharacterType;
using BulletType = BulletGenerator::BulletType;

// Shading in vertex colours: white takes the kind's tint fully, grey a darker shade of it.
constexpr Color32 kBody{240, 240, 240};
constexpr Color32 kBodyShade{178, 178, 182};
// Untinted parts.
constexpr Color32 kTrack{50, 54, 62};
constexpr Color32 kDark{32, 34, 40};
constexpr Color32 kMetal{118, 124, 136};
constexpr Color32 kSteel{176, 182, 192};
constexpr Color32 kTyre{40, 42, 48};
constexpr Color32 kHub{196, 200, 208};

// The models are drawn at this size; their measures below are before it. Sized so that a
// lone tank reads clearly from the run camera next to the drums and gates.
constexpr float kModelScale = 1.2f;
// Wheel spin while the finger is held, degrees per second.
constexpr float kWheelSpin = 540.0f;
// The soft shadow on the road under each tank: a little larger than the footprint so its rim
// shows around the tracks.
constexpr float kShadowSpreadAcross = 1.5f;
constexpr float kShadowSpreadAlong = 1.35f;
constexpr float kShadowOpacity = 0.6f;
constexpr float kShadowSoftness = 0.55f;
// Rear lights, so a squad seen from behind reads as vehicles at a glance.
const engine::Color kTailLight{1.0f, 0.28f, 0.22f, 1.0f};

// Everything that differs between the kinds' running gear and footprint.
struct Chassis {
    float width; // footprint across, also the formation's unit size
    float length;
    float trackX; // centre of each track
    float trackWidth;
    float trackHeight;
    float wheelRadius;
    std::vector<float> wheelZ;
    float hullTop; // height of the rear deck, for the grille and lights
};

struct ModelParts {
    MeshBuilder body;   // tinted
    MeshBuilder trim;   // own colours
    MeshBuilder glow;   // lit from within, in `glowColor`
    MeshBuilder lights; // rear lights
    engine::Color glowColor = engine::Color::white;
    Vector3 muzzle;
};

void AddRunningGear(ModelParts& m, const Chassis& c) {
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * c.trackX;
        const float y = c.trackHeight * 0.5f;
        m.trim.Box({x, y, 0}, {c.trackWidth, c.trackHeight, c.length - c.trackHeight}, kTrack);
        // Rounded track ends.
        for (float end : {-1.0f, 1.0f})
            m.trim.Add(engine::Mesh::Cylinder(c.trackHeight * 0.5f, c.trackWidth, 14),
                       {x, y, end * (c.length - c.trackHeight) * 0.5f}, {0, 0, 90}, Vector3::one, kTrack);
    }
    // Engine grille and exhausts on the rear deck, seen first from the camera.
    m.trim.Box({0, c.hullTop + 0.01f, -c.length * 0.5f + 0.2f}, {c.width * 0.45f, 0.02f, 0.22f}, kDark);
    for (float side : {-1.0f, 1.0f}) {
        m.trim.RodZ({side * c.width * 0.18f, c.hullTop - 0.06f, -c.length * 0.5f - 0.02f}, 0.035f, 0.1f,
                    kDark);
        m.lights.Box({side * (c.trackX - 0.02f), c.hullTop - 0.08f, -c.length * 0.5f + 0.01f},
                     {0.12f, 0.05f, 0.03f}, {255, 255, 255});
    }
}

std::shared_ptr<engine::Mesh> WheelMesh(float radius, float width) {
    // Axis along x; the light spoke shows the spin.
    MeshBuilder wheel;
    wheel.Add(engine::Mesh::Cylinder(radius, width, 16), {0, 0, 0}, {0, 0, 90}, Vector3::one, kTyre);
    wheel.Add(engine::Mesh::Cylinder(radius * 0.5f, width + 0.02f, 12), {0, 0, 0}, {0, 0, 90}, Vector3::one,
              kHub);
    wheel.Box({0, 0, 0}, {width + 0.03f, radius * 1.5f, radius * 0.28f}, kHub);
    return wheel.Build("TankWheel");
}

// --- The kinds ---------------------------------------------------------------------------

// Kind 1: small and quick, low hull, round turret, one short gun.
Chassis Scout(ModelParts& m) {
    const Chassis c{0.9f, 1.15f, 0.38f, 0.15f, 0.2f, 0.1f, {-0.36f, 0.0f, 0.36f}, 0.43f};
    m.body.Box({0, 0.3f, -0.04f}, {0.68f, 0.26f, 1.0f}, kBody);
    m.body.Box({0, 0.31f, 0.5f}, {0.66f, 0.14f, 0.26f}, kBody, {22, 0, 0});
    m.body.Box({0, 0.44f, -0.34f}, {0.52f, 0.04f, 0.3f}, kBodyShade);
    m.body.DiscY({0, 0.52f, -0.06f}, 0.24f, 0.16f, kBody);
    m.body.DiscY({0, 0.61f, -0.1f}, 0.15f, 0.04f, kBodyShade);
    m.trim.RodZ({0, 0.53f, 0.4f}, 0.045f, 0.6f, kMetal);
    m.trim.RodZ({0, 0.53f, 0.71f}, 0.06f, 0.08f, kDark);
    m.muzzle = {0, 0.53f, 0.78f};
    return c;
}

// Kind 2: box turret with two guns side by side and a whip antenna.
Chassis Twin(ModelParts& m) {
    const Chassis c{1.0f, 1.25f, 0.43f, 0.15f, 0.21f, 0.1f, {-0.45f, -0.15f, 0.15f, 0.45f}, 0.46f};
    m.body.Box({0, 0.31f, -0.04f}, {0.78f, 0.28f, 1.1f}, kBody);
    m.body.Box({0, 0.32f, 0.55f}, {0.74f, 0.14f, 0.26f}, kBody, {22, 0, 0});
    for (float side : {-1.0f, 1.0f})
        m.body.Box({side * 0.43f, 0.3f, 0}, {0.14f, 0.04f, 1.2f}, kBodyShade);
    m.body.Box({0, 0.56f, -0.1f}, {0.58f, 0.22f, 0.56f}, kBody);
    m.body.Box({0, 0.55f, 0.2f}, {0.5f, 0.16f, 0.12f}, kBodyShade, {28, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
        m.trim.RodZ({side * 0.12f, 0.56f, 0.5f}, 0.04f, 0.62f, kMetal);
        m.trim.RodZ({side * 0.12f, 0.56f, 0.8f}, 0.052f, 0.07f, kDark);
    }
    m.trim.DiscY({-0.22f, 0.9f, -0.3f}, 0.012f, 0.48f, kDark, 6);
    m.muzzle = {0, 0.56f, 0.86f};
    return c;
}

// Kind 3: low wedge, dome turret, a long thin emitter with a glowing tip.
Chassis Laser(ModelParts& m) {
    const Chassis c{1.0f, 1.3f, 0.42f, 0.14f, 0.22f, 0.12f, {-0.38f, 0.0f, 0.38f}, 0.38f};
    m.body.Box({0, 0.27f, -0.06f}, {0.74f, 0.22f, 1.1f}, kBody);
    m.body.Box({0, 0.27f, 0.56f}, {0.64f, 0.12f, 0.32f}, kBody, {12, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
        m.body.Box({side * 0.34f, 0.34f, -0.12f}, {0.14f, 0.14f, 0.8f}, kBodyShade);
        m.body.Box({side * 0.2f, 0.52f, -0.54f}, {0.04f, 0.24f, 0.22f}, kBodyShade, {0, 0, side * -14.0f});
    }
    m.body.Ball({0, 0.44f, -0.1f}, {0.52f, 0.34f, 0.6f}, kBody);
    m.trim.RodZ({0, 0.49f, 0.46f}, 0.03f, 0.8f, kSteel);
    for (float z : {0.22f, 0.5f, 0.74f})
        m.trim.RodZ({0, 0.49f, z}, 0.05f, 0.04f, kDark);
    m.glow.Ball({0, 0.49f, 0.88f}, {0.12f, 0.12f, 0.12f}, {255, 255, 255});
    m.glowColor = {1.0f, 0.25f, 0.2f, 1.0f};
    m.muzzle = {0, 0.49f, 0.94f};
    return c;
}

// Kind 4: a wide carrier with an open rack of three big rockets, tilted up.
Chassis Rocket(ModelParts& m) {
    const Chassis c{1.15f, 1.3f, 0.5f, 0.16f, 0.22f, 0.11f, {-0.45f, -0.15f, 0.15f, 0.45f}, 0.47f};
    constexpr Vector3 kTilt{-12, 0, 0};
    constexpr Color32 kRocketBody{238, 238, 242};
    constexpr Color32 kRocketTip{232, 64, 40};
    m.body.Box({0, 0.32f, -0.04f}, {0.92f, 0.3f, 1.15f}, kBody);
    m.body.Box({0, 0.33f, 0.58f}, {0.88f, 0.14f, 0.24f}, kBody, {24, 0, 0});
    m.trim.DiscY({0, 0.5f, -0.1f}, 0.26f, 0.08f, kDark);
    m.body.Box({0, 0.6f, -0.02f}, {0.76f, 0.06f, 0.72f}, kBody, kTilt);
    for (float side : {-1.0f, 1.0f})
        m.body.Box({side * 0.37f, 0.72f, -0.02f}, {0.05f, 0.26f, 0.72f}, kBodyShade, kTilt);
    for (float x : {-0.21f, 0.0f, 0.21f}) {
        m.trim.RodZ({x, 0.76f, -0.02f}, 0.085f, 0.62f, kRocketBody, kTilt);
        m.trim.Add(engine::Mesh::Cone(0.085f, 0.16f, 14), {x, 0.825f, 0.29f}, {78, 0, 0}, Vector3::one,
                   kRocketTip);
        m.trim.RodZ({x, 0.695f, -0.34f}, 0.06f, 0.05f, kDark, kTilt);
    }
    m.muzzle = {0, 0.86f, 0.5f};
    return c;
}

// Kind 5: big hull with side skirts, a heavy turret and a thick gun wound with glowing coils.
Chassis Heavy(ModelParts& m) {
    const Chassis c{1.3f, 1.55f, 0.56f, 0.17f, 0.24f, 0.12f, {-0.56f, -0.28f, 0.0f, 0.28f, 0.56f}, 0.53f};
    m.body.Box({0, 0.36f, -0.05f}, {1.0f, 0.34f, 1.36f}, kBody);
    m.body.Box({0, 0.36f, 0.7f}, {0.94f, 0.18f, 0.28f}, kBody, {22, 0, 0});
    for (float side : {-1.0f, 1.0f})
        m.body.Box({side * 0.6f, 0.32f, 0}, {0.07f, 0.2f, 1.4f}, kBodyShade);
    m.body.Box({0, 0.66f, -0.12f}, {0.78f, 0.3f, 0.78f}, kBody);
    m.body.Box({0, 0.64f, 0.3f}, {0.66f, 0.22f, 0.14f}, kBodyShade, {30, 0, 0});
    m.body.DiscY({0.2f, 0.84f, -0.28f}, 0.1f, 0.08f, kBodyShade);
    m.body.DiscY({-0.18f, 0.82f, -0.2f}, 0.12f, 0.03f, kBodyShade);
    m.body.Box({0, 0.64f, -0.6f}, {0.64f, 0.2f, 0.2f}, kBodyShade);
    for (float side : {-1.0f, 1.0f})
        m.trim.RodZ({side * 0.42f, 0.72f, 0.12f}, 0.04f, 0.14f, kDark, {-30, 0, 0});
    m.trim.RodZ({0, 0.66f, 0.72f}, 0.075f, 0.9f, kMetal);
    m.trim.Box({0, 0.66f, 1.18f}, {0.2f, 0.14f, 0.14f}, kDark);
    for (float z : {0.45f, 0.62f, 0.79f})
        m.glow.RodZ({0, 0.66f, z}, 0.092f, 0.035f, {255, 255, 255});
    m.glowColor = {0.85f, 0.35f, 1.0f, 1.0f};
    m.muzzle = {0, 0.66f, 1.26f};
    return c;
}

struct KindLook {
    const char* name;
    BulletType bullet;
    Chassis (*build)(ModelParts&);
};

KindLook LookOf(Kind kind) {
    switch (kind) {
    case Kind::Tank_1:
        return {"Scout", BulletType::OrangeBall, Scout};
    case Kind::Tank_2:
        return {"Twin", BulletType::GreenBall, Twin};
    case Kind::Tank_3:
        return {"Laser", BulletType::RedRay, Laser};
    case Kind::Tank_4:
        return {"Rocket", BulletType::OrangeRocket, Rocket};
    case Kind::Tank_5:
        break;
    }
    return {"Heavy", BulletType::PurpleEnergy, Heavy};
}

} // namespace

engine::Template<Tank> MakeTankTemplate(GameDefine::CharacterType kind) {
    const KindLook look = LookOf(kind);
    ModelParts parts;
    const Chassis chassis = look.build(parts);
    AddRunningGear(parts, chassis);

    // Built once; every instance of the kind shares them.
    static const auto bodyMaterial = squad_look::Lit("TankBody");
    static const auto trimMaterial = squad_look::Lit("TankTrim");
    static const auto tailLights = squad_look::Glow("TankTailLight", kTailLight);
    const std::string name = look.name;
    auto bodyMesh = parts.body.Build(name + "Body");
    auto trimMesh = parts.trim.Build(name + "Trim");
    auto lightsMesh = parts.lights.Build(name + "Lights");
    std::shared_ptr<engine::Mesh> glowMesh = parts.glow.Empty() ? nullptr : parts.glow.Build(name + "Glow");
    auto glowMaterial = squad_look::Glow(name + "Glow", parts.glowColor);
    auto wheelMesh = WheelMesh(chassis.wheelRadius, 0.07f);

    return {
        name, [=](SceneObject& root) -> Tank& {
            auto& tank = root.AddComponent<Tank>();
            tank.m_BulletType = look.bullet;
            tank.m_Size = Vector3(chassis.width, 1.0f, chassis.length) * kModelScale;
            root.transform().SetLocalScale(Vector3::one * kModelScale);

            auto& body = squad_look::AddMesh(root, "Body", bodyMesh, bodyMaterial);
            squad_look::AddMesh(root, "Trim", trimMesh, trimMaterial);
            squad_look::AddMesh(root, "TailLights", lightsMesh, tailLights);
            if (glowMesh) squad_look::AddMesh(root, "Glow", glowMesh, glowMaterial);
            auto& colors = root.AddComponent<RendererColorChanger>();
            std::vector<RendererColorChanger::ColorData> colorData;
            colorData.emplace_back(&body, std::vector<RendererColorChanger::MaterialData>{{0, "_BaseColor"}});
            colors.SetColorDataList(std::move(colorData));
            tank.m_ColorChanger = &colors;

            for (float side : {-1.0f, 1.0f}) {
                for (float z : chassis.wheelZ) {
                    auto& renderer =
                        squad_look::AddMesh(root, "Wheel", wheelMesh, trimMaterial,
                                            {side * (chassis.trackX + 0.1f), chassis.wheelRadius, z});
                    auto& wheel = renderer.sceneObject().AddComponent<Wheel>();
                    wheel.m_RotSpeed = kWheelSpin;
                    wheel.m_RotDirection = {1, 0, 0};
                    tank.m_WheelList.emplace_back(&wheel);
                }
            }

            auto& shadow = root.AddComponent<engine::BlobShadow>();
            shadow.SetSize({chassis.width * kShadowSpreadAcross, chassis.length * kShadowSpreadAlong});
            shadow.SetOpacity(kShadowOpacity);
            shadow.SetSoftness(kShadowSoftness);

            auto& muzzle = SceneObject::Create("Muzzle", &root.transform());
            muzzle.transform().SetLocalPosition(parts.muzzle);
            tank.m_ShotPoint = &muzzle.transform();

            // Above the road surface, so the ground under the tank never holds a contact.
            auto& hitObject = SceneObject::Create("HitBody", &root.transform());
            auto& box = hitObject.AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.center = {0, 0.42f, 0};
            box.size = {chassis.width, 0.7f, chassis.length};
            tank.m_HitTarget = &hitObject.AddComponent<HitTarget>();
            return tank;
        }};
}

std::shared_ptr<const PlayerCharacterDataList> MakePlayerCharacterDataList() {
    auto list = std::make_shared<PlayerCharacterDataList>();
    for (Kind kind : {Kind::Tank_1, Kind::Tank_2, Kind::Tank_3, Kind::Tank_4, Kind::Tank_5})
        list->m_DataList.emplace_back(kind, MakeTankTemplate(kind), MakeKindOffsets(kind));
    return list;
}

} // namespace convoy::content
