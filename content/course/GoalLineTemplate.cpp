/*
 * Builds the finish of a course: a chequered strip across the road, an arch over it, a trigger
 * area and a confetti emitter at each post. Meshes and materials are made once, along with the
 * template, and the build function captures them by shared pointer, so the goal lines it builds
 * draw from the same ones. The strip and its trigger hang under one scaled node, while arch,
 * banner text and confetti sit outside it in plain world units. The component ends up with plain
 * pointers into its own hierarchy.
 */
#include <memory>

#include "content/course/CourseLayout.h"
#include "content/course/CourseTemplates.h"
#include "content/stage/StageObjectLayers.h"
#include "content/stage/StageObjectLook.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "game/effect/ParticlePlayer.h"

namespace convoy::content {

namespace {

// The goal line's look, in one place.
struct GoalLineTuning {
    // The strip: a chequered flag, two squares a unit each way.
    static constexpr int kChequerCellsPerUnit = 2;
    static constexpr engine::Color32 kChequerDark{28, 30, 36};
    static constexpr engine::Color32 kChequerLight{250, 250, 250};
    // The arch over the road.
    static constexpr float kPostHeight = 5.6f;
    // The caps on the posts take 1.5 times this radius, 0.33, so they bulge out past the post all
    // round.
    static constexpr float kPostRadius = 0.22f;
    // Also sizes the text and places the banner: its top is level with the post tops, so its
    // underside, the clearance under the arch, is at 5.6 - 1.1 = 4.5.
    static constexpr float kBannerHeight = 1.1f;
    static constexpr float kBannerDepth = 0.35f;
    static constexpr engine::Color32 kPostColor{236, 238, 244};
    static constexpr engine::Color32 kBannerColor{255, 196, 36};
    static constexpr const char* kBannerText = "GOAL";
    static constexpr engine::Color32 kBannerTextColor{40, 28, 20};
    // Confetti from the top of each post when the first tank crosses.
    static constexpr int kConfettiBurst = 70;
    // The two bursts add up to 110 pieces per post. Keep the sum within the maxParticles of 200
    // set in AddConfetti, or the second burst comes out short.
    static constexpr int kConfettiSecondBurst = 40;
    static constexpr float kConfettiSpeedMin = 9.0f, kConfettiSpeedMax = 14.0f;
    static constexpr float kConfettiSizeMin = 0.18f, kConfettiSizeMax = 0.34f;
    static constexpr float kConfettiLifeMin = 1.8f, kConfettiLifeMax = 2.6f;
    static constexpr float kConfettiGravity = 1.1f;
};

std::shared_ptr<engine::Material> ChequerMaterial() {
    using T = GoalLineTuning;
    // One repeat per unit: the goal line tiles it by its width and length.
    auto texture = engine::Texture::Checker(64, T::kChequerCellsPerUnit, T::kChequerDark, T::kChequerLight,
                                            "GoalChequer");
    // Point filtering keeps the squares' edges hard; a smoothing filter would blend dark into
    // light along them.
    texture->SetFilterMode(engine::FilterMode::Point);
    auto material = engine::Material::Create("Standard", "GoalLine");
    material->SetMainTexture(texture);
    return material;
}

// Two posts beside the kerbs and a banner across, in one mesh coloured per part.
std::shared_ptr<engine::Mesh> ArchMesh(float roadWidth) {
    using T = GoalLineTuning;
    using engine::Matrix4x4;
    using engine::Vector3;
    // Post centres stand 0.3 outside the road edge, which leaves 0.08 between the edge and a post
    // of radius 0.22. On a road 6 wide, postX is 3.3 and the banner is 7.2 wide, reaching 0.3 past
    // each post's centre. MakeGoalLineTemplate repeats this sum to place the confetti, so change
    // both together.
    const float postX = roadWidth * 0.5f + 0.3f;
    const float bannerWidth = postX * 2.0f + 0.6f;
    const float bannerY = T::kPostHeight - T::kBannerHeight * 0.5f;
    auto post = engine::Mesh::Cylinder(T::kPostRadius, T::kPostHeight, 16);
    auto cap = engine::Mesh::Sphere(T::kPostRadius * 1.5f, 12, 8);
    auto banner = engine::Mesh::Box({bannerWidth, T::kBannerHeight, T::kBannerDepth});
    // The post is centred on its own origin, so it is raised by half its height to stand on y = 0.
    // Colours go into the combined mesh part by part, which lets the whole arch draw with one
    // material.
    return engine::Mesh::Combine(
        {
            {post, Matrix4x4::Translate({-postX, T::kPostHeight * 0.5f, 0}), T::kPostColor},
            {post, Matrix4x4::Translate({postX, T::kPostHeight * 0.5f, 0}), T::kPostColor},
            {cap, Matrix4x4::Translate({-postX, T::kPostHeight + 0.1f, 0}), T::kBannerColor},
            {cap, Matrix4x4::Translate({postX, T::kPostHeight + 0.1f, 0}), T::kBannerColor},
            {banner, Matrix4x4::Translate({0, bannerY, 0}), T::kBannerColor},
        },
        "GoalArch");
}

// Adds a one-shot emitter to the object and returns it, still silent, for the caller to hand to a
// player. The yaw, in degrees, turns the cone about the vertical and must point from the post
// towards the road, so the two posts need opposite signs.
engine::ParticleSystem& AddConfetti(engine::SceneObject& object, float inwardYaw) {
    using T = GoalLineTuning;
    auto& system = object.AddComponent<engine::ParticleSystem>();
    auto& main = system.main();
    // Emission ends after this one second, but pieces live 1.8 to 2.6 seconds, so the last of them
    // are still in the air well after it.
    main.duration = 1.0f;
    main.loop = false;
    // Otherwise the confetti would go off as soon as the goal line appears, before anyone has
    // crossed it.
    main.playOnAwake = false;
    main.startLifetime = {T::kConfettiLifeMin, T::kConfettiLifeMax};
    main.startSpeed = {T::kConfettiSpeedMin, T::kConfettiSpeedMax};
    main.startSize = {T::kConfettiSizeMin, T::kConfettiSizeMax};
    main.startRotation = {0.0f, 360.0f};
    main.startColor = engine::MinMaxGradient(engine::Gradient({{{1.0f, 0.32f, 0.32f}, 0.0f},
                                                               {{1.0f, 0.85f, 0.2f}, 0.25f},
                                                               {{0.3f, 0.9f, 0.5f}, 0.5f},
                                                               {{0.25f, 0.7f, 1.0f}, 0.75f},
                                                               {{0.8f, 0.45f, 1.0f}, 1.0f}},
                                                              {{1.0f, 0.0f}, {1.0f, 1.0f}}));
    main.gravityModifier = T::kConfettiGravity;
    // Pieces already in the air keep their own course even if the emitter's object moves.
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.maxParticles = 200;
    auto& emission = system.emission();
    // No steady stream: the pieces come from the bursts alone, at 0 and 0.25 seconds. Both times
    // must lie within the duration above.
    emission.rateOverTime = 0.0f;
    emission.bursts = {engine::ParticleBurst(0.0f, T::kConfettiBurst),
                       engine::ParticleBurst(0.25f, T::kConfettiSecondBurst)};
    auto& shape = system.shape();
    shape.shapeType = engine::ParticleSystemShapeType::Cone;
    shape.angle = 18.0f;
    shape.radius = 0.2f;
    // Mostly up, a little forward, leaning over the road.
    shape.rotation = {-70.0f, inwardYaw, 0.0f};
    auto& fade = system.colorOverLifetime();
    fade.enabled = true;
    // White leaves the start colour untouched, so only the alpha changes: full for the first 70%
    // of a piece's life, then down to nothing. A piece living 2 seconds starts to fade at 1.4.
    fade.color = engine::Gradient({{engine::Color::white, 0.0f}, {engine::Color::white, 1.0f}},
                                  {{1.0f, 0.0f}, {1.0f, 0.7f}, {0.0f, 1.0f}});
    return system;
}

} // namespace

engine::Template<GoalLine> MakeGoalLineTemplate() {
    auto chequer = ChequerMaterial();
    // One unit each way, so that the scale set on its parent is directly the strip's width and
    // length.
    auto strip = engine::Mesh::Plane(1.0f, 1.0f, 1);
    auto arch = ArchMesh(CourseLayout::kRoadWidth);
    auto archMaterial = engine::Material::Create("Standard", "GoalArch");
    return engine::Template<GoalLine>(
        "GoalLine", [chequer, strip, arch, archMaterial](engine::SceneObject& root) -> GoalLine& {
            using engine::SceneObject;
            using T = GoalLineTuning;
            constexpr float width = CourseLayout::kRoadWidth;
            constexpr float length = CourseLayout::kGoalLineLength;
            auto& line = root.AddComponent<GoalLine>();
            // These two must state the same size as the scale given to the strip's root below.
            line.m_EditorWidth = width;
            line.m_EditorLength = length;

            // Unit-sized parts under the root, which the line scales to its width and length.
            auto& stripRoot = SceneObject::Create("Root", &root.transform());
            // Height stays at 1, so the small lift of the surface and the height of the trigger
            // keep their world values.
            stripRoot.transform().SetLocalScale({width, 1, length});
            line.m_Root = &stripRoot.transform();
            auto& surface = SceneObject::Create("Surface", &stripRoot.transform());
            // Just above the road surface, so the two never fight over depth.
            surface.transform().SetLocalPosition({0, 0.02f, 0});
            line.m_Renderer = &surface.AddComponent<engine::MeshRenderer>(strip, chequer);

            // On the panel layer: only tanks reach it, never the road or a passing bullet.
            StageObjectLayers::Apply();
            // Centre and size are in the strip root's scaled space: the area spans the full width
            // and length of the strip and reaches from the road up to 2 units. Because it shares
            // that parent, rescaling the strip resizes the trigger with it.
            line.m_HitArea = &stage_look::AddTriggerArea(stripRoot, "HitArea", {0, 1, 0}, {1, 2, 1},
                                                         StageObjectLayers::PanelArea, true);

            // The arch keeps its size whatever the strip is scaled to.
            auto& archObject = SceneObject::Create("Arch", &root.transform());
            archObject.AddComponent<engine::MeshRenderer>(arch, archMaterial);
            auto& label = SceneObject::Create("Banner", &archObject.transform());
            // Centred on the banner, at a height of 5.05, and 0.02 in front of its near face: half
            // the depth is 0.175, so z is -0.195. Flush with the face, the letters would flicker
            // against it.
            label.transform().SetLocalPosition(
                {0, T::kPostHeight - T::kBannerHeight * 0.5f, -T::kBannerDepth * 0.5f - 0.02f});
            auto& text = label.AddComponent<engine::TextMesh>();
            text.SetText(T::kBannerText);
            // Four fifths of the banner's height, 0.88, which keeps a margin above and below the
            // letters.
            text.SetCharacterSize(T::kBannerHeight * 0.8f);
            text.SetAnchor(engine::TextAnchor::MiddleCenter);
            text.SetAlignment(engine::TextAlignment::Center);
            text.SetFontStyle(engine::FontStyle::Bold);
            text.SetColor(T::kBannerTextColor);

            auto& particles = SceneObject::Create("GoalParticle", &root.transform());
            auto& player = particles.AddComponent<ParticlePlayer>();
            const float postX = width * 0.5f + 0.3f;
            // The left post (-1) gets a yaw of +30 and the right post (+1) gets -30, so both cones
            // lean inwards. The emitters sit 0.2 above the post tops and join the player's list
            // left first.
            for (float side : {-1.0f, 1.0f}) {
                auto& cannon =
                    SceneObject::Create(side < 0 ? "ConfettiLeft" : "ConfettiRight", &particles.transform());
                cannon.transform().SetLocalPosition({side * postX, T::kPostHeight + 0.2f, 0});
                player._particleList.push_back(&AddConfetti(cannon, side * -30.0f));
            }
            line.m_GoalParticle = &player;
            return line;
        });
}

} // namespace convoy::content
