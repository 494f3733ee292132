// The five bullets, one per bullet type, and the generator that pools them. Each bullet
// flies along its local +z; its collider sits on the bullet layer, which meets drums only.
#include "content/squad/Squad.h"
#include "content/squad/SquadLook.h"
#include "content/stage/StageObjectLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "game/character/Bullet.h"
#include "game/character/RedRayBulletStaging.h"

namespace convoy::content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using squad_look::MeshBuilder;
using Type = BulletGenerator::BulletType;

// --- Tuning: colours and sizes of the shots --------------------------------------------------
const Color kOrange{1.0f, 0.58f, 0.12f, 1.0f};
const Color kGreen{0.5f, 1.0f, 0.18f, 1.0f};
const Color kRed{1.0f, 0.18f, 0.14f, 1.0f};
const Color kFlame{1.0f, 0.66f, 0.2f, 1.0f};
const Color kPurple{0.82f, 0.34f, 1.0f, 1.0f};
// Radius of the halo and of the hit sphere; the core is 0.6 of it.
constexpr float kBallRadius = 0.17f; // orange and green balls
constexpr float kRayLength = 1.0f;
constexpr float kRayTrailSeconds = 0.12f;
constexpr float kRocketTrailSeconds = 0.25f;
constexpr float kEnergyRadius = 0.24f;
// ---------------------------------------------------------------------------------------------

Color Faded(Color c, float alpha) {
    // Works on its own copy, so the shared colour constants stay as they are. The alpha is
    // replaced, not multiplied.
    c.a = alpha;
    return c;
}

// A bright core with a soft halo; the halo is what reads at a distance.
std::shared_ptr<engine::Mesh> Orb(const char* name, float radius, float stretch) {
    // Ball takes full sizes, hence radius * 2. Stretch lengthens only z, the flight direction:
    // radius 0.17 with stretch 1.35 gives 0.34 across and about 0.46 long. The mesh is plain
    // white, so the material decides the colour.
    return MeshBuilder()
        .Ball({0, 0, 0}, {radius * 2, radius * 2, radius * 2 * stretch}, {255, 255, 255})
        .Build(name);
}

// A round hit volume unless `hitRadius` is 0 (the caller adds its own).
Bullet& AddBullet(SceneObject& root, float hitRadius) {
    // Set for every bullet here, including those that bring their own collider.
    root.layer = content::StageObjectLayers::Bullet;
    if (hitRadius > 0.0f) {
        auto& collider = root.AddComponent<engine::SphereCollider>();
        collider.radius = hitRadius;
        collider.isTrigger = true;
    }
    return root.AddComponent<Bullet>();
}

// Adds a trail that narrows from startWidth to nothing and links it to the bullet through a
// staging component. Call it once per bullet, as a second call would replace m_Staging.
engine::TrailRenderer& AddTrail(SceneObject& root, Bullet& bullet, float seconds, float startWidth,
                                const Color& from, const Color& to) {
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.SetTime(seconds);
    trail.SetWidths(startWidth, 0.0f);
    trail.SetMinVertexDistance(0.08f);
    trail.SetColorGradient(engine::Gradient::Linear(from, to));
    // Clears the trail on every hand-out and shot, so a reused shot draws no streak back to
    // where it last flew.
    auto& staging = root.AddComponent<RedRayBulletStaging>();
    staging.m_TrailRenderer = &trail;
    bullet.m_Staging = &staging;
    return trail;
}

// The meshes and materials are made once, outside the lambda, and captured by value. Each bullet
// built from the template therefore shares them, and they stay valid after this function returns.
engine::Template<Bullet> Ball(const char* name, const Color& color, float stretch) {
    auto core = Orb("BallCore", kBallRadius * 0.6f, stretch);
    auto halo = Orb("BallHalo", kBallRadius, stretch);
    // Mixing 60% towards white gives a hot centre: orange (1, 0.58, 0.12) becomes about (1, 0.83,
    // 0.65). The halo keeps the pure colour at partial alpha.
    auto coreMaterial = squad_look::Glow(std::string(name) + "Core", Color::Lerp(color, Color::white, 0.6f));
    auto haloMaterial = squad_look::Glow(std::string(name) + "Halo", Faded(color, 0.55f));
    return {name, [=](SceneObject& root) -> Bullet& {
                // The hit sphere ignores stretch, so the green ball's halo reaches about 0.23
                // ahead while its hit volume ends at 0.17.
                Bullet& bullet = AddBullet(root, kBallRadius);
                squad_look::AddMesh(root, "Core", core, coreMaterial);
                squad_look::AddMesh(root, "Halo", halo, haloMaterial);
                return bullet;
            }};
}

engine::Template<Bullet> Ray() {
    // Centred half a length behind the origin, the beam spans z -1 to 0, which puts the bullet's
    // own position at its head.
    auto beam = MeshBuilder()
                    .Box({0, 0, -kRayLength * 0.5f}, {0.07f, 0.07f, kRayLength}, {255, 255, 255})
                    .Build("RayBeam");
    // Slightly longer than the beam around the same centre, so the glow sticks out 0.025 at both
    // ends.
    auto glow = MeshBuilder()
                    .Box({0, 0, -kRayLength * 0.5f}, {0.16f, 0.16f, kRayLength * 1.05f}, {255, 255, 255})
                    .Build("RayGlow");
    auto beamMaterial = squad_look::Glow("RayBeam", Color::Lerp(kRed, Color::white, 0.55f));
    auto glowMaterial = squad_look::Glow("RayGlow", Faded(kRed, 0.6f));
    return {"RedRay", [=](SceneObject& root) -> Bullet& {
                // Radius 0 skips the sphere; the box below replaces it and has to set isTrigger
                // itself.
                Bullet& bullet = AddBullet(root, 0.0f);
                // The whole beam counts, not only its head.
                auto& body = root.AddComponent<engine::BoxCollider>();
                body.isTrigger = true;
                // Same centre and length as the beam mesh; change them together, or hits will no
                // longer match what is drawn. At 0.2 across it is a little wider than the 0.16
                // glow.
                body.center = {0, 0, -kRayLength * 0.5f};
                body.size = {0.2f, 0.2f, kRayLength};
                squad_look::AddMesh(root, "Beam", beam, beamMaterial);
                squad_look::AddMesh(root, "Glow", glow, glowMaterial);
                // Fades to the same red at alpha 0, so the tail vanishes without shifting hue.
                AddTrail(root, bullet, kRayTrailSeconds, 0.14f, kRed, Faded(kRed, 0.0f));
                return bullet;
            }};
}

// Body, nose and fins go into one mesh with their own colours, under one lit material. The flame
// is a separate mesh because it needs the glow material.
engine::Template<Bullet> Rocket() {
    MeshBuilder body;
    body.RodZ({0, 0, -0.12f}, 0.06f, 0.34f, {236, 236, 240});
    // The nose is turned by +90 degrees and the flame cone by -90, so the two point opposite ways
    // along z.
    body.Add(engine::Mesh::Cone(0.06f, 0.14f, 12), {0, 0, 0.05f}, {90, 0, 0}, Vector3::one, {255, 120, 30});
    // Two thin plates crossed at 0 and 90 degrees about z read as four fins.
    for (float angle : {0.0f, 90.0f})
        body.Box({0, 0, -0.26f}, {0.02f, 0.2f, 0.1f}, {60, 64, 72}, {0, 0, angle});
    auto bodyMesh = body.Build("RocketBody");
    auto flame = MeshBuilder()
                     .Add(engine::Mesh::Cone(0.055f, 0.2f, 10), {0, 0, -0.3f}, {-90, 0, 0}, Vector3::one,
                          {255, 255, 255})
                     .Build("RocketFlame");
    auto bodyMaterial = squad_look::Lit("RocketBody");
    auto flameMaterial = squad_look::Glow("RocketFlame", kFlame);
    return {"OrangeRocket", [=](SceneObject& root) -> Bullet& {
                // The sphere is centred on the root and far wider than the 0.06 body, so near
                // misses count; it does not reach back to the fins.
                Bullet& bullet = AddBullet(root, 0.16f);
                squad_look::AddMesh(root, "Body", bodyMesh, bodyMaterial);
                squad_look::AddMesh(root, "Flame", flame, flameMaterial);
                AddTrail(root, bullet, kRocketTrailSeconds, 0.16f, Faded(Color(0.85f, 0.85f, 0.88f, 1), 0.8f),
                         Faded(Color(0.6f, 0.6f, 0.64f, 1), 0.0f));
                return bullet;
            }};
}

// Three nested orbs that grow fainter outwards: radii of about 0.13, 0.24 and 0.35 with alpha 1,
// 0.6 and 0.22.
engine::Template<Bullet> Energy() {
    auto core = Orb("EnergyCore", kEnergyRadius * 0.55f, 1.0f);
    auto shell = Orb("EnergyShell", kEnergyRadius, 1.15f);
    auto outer = Orb("EnergyOuter", kEnergyRadius * 1.45f, 1.3f);
    auto coreMaterial = squad_look::Glow("EnergyCore", Color::Lerp(kPurple, Color::white, 0.7f));
    auto shellMaterial = squad_look::Glow("EnergyShell", Faded(kPurple, 0.6f));
    auto outerMaterial = squad_look::Glow("EnergyOuter", Faded(kPurple, 0.22f));
    return {"PurpleEnergy", [=](SceneObject& root) -> Bullet& {
                // A hit radius of about 0.29 lies between the shell and the outer orb, so the
                // faint rim is only for show.
                Bullet& bullet = AddBullet(root, kEnergyRadius * 1.2f);
                squad_look::AddMesh(root, "Core", core, coreMaterial);
                squad_look::AddMesh(root, "Shell", shell, shellMaterial);
                squad_look::AddMesh(root, "Outer", outer, outerMaterial);
                AddTrail(root, bullet, 0.1f, 0.3f, Faded(kPurple, 0.5f), Faded(kPurple, 0.0f));
                return bullet;
            }};
}

} // namespace

// Every call builds new meshes and materials, so make a template once and instantiate from it.
engine::Template<Bullet> MakeBulletTemplate(BulletGenerator::BulletType type) {
    switch (type) {
    case Type::OrangeBall:
        return Ball("OrangeBall", kOrange, 1.0f);
    case Type::GreenBall:
        return Ball("GreenBall", kGreen, 1.35f);
    case Type::RedRay:
        return Ray();
    case Type::OrangeRocket:
        return Rocket();
    case Type::PurpleEnergy:
        // Leaves the switch for the shared return below, which also gives a value outside the
        // listed types a valid template.
        break;
    }
    return Energy();
}

BulletGenerator& BuildBulletGenerator(engine::Transform* parent) {
    // Runs before the generator exists, so the layer setup comes before any bullet is put on the
    // bullet layer.
    StageObjectLayers::Apply();
    auto& object = SceneObject::Create("BulletGenerator", parent);
    auto& generator = object.AddComponent<BulletGenerator>();
    // A new bullet type needs an entry here as well as a case in MakeBulletTemplate; without the
    // entry the generator gets no template for it, and without the case it would look like the
    // energy shot.
    for (Type type :
         {Type::OrangeBall, Type::GreenBall, Type::RedRay, Type::OrangeRocket, Type::PurpleEnergy})
        generator.m_BulletDataList.emplace_back(type, MakeBulletTemplate(type));
    generator.UsagePermission = true;
    return generator;
}

} // namespace convoy::content
