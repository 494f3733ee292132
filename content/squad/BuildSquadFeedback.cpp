/*
 * Builds the object that shows the squad's feedback: a SquadFeedback component with one child
 * holding a one-shot particle burst for a lost tank and another serving as the badge's anchor.
 * BuildSquadFeedback creates these, hands the component plain pointers to the squad, the burst and
 * the anchor, and returns it by reference. The squad must therefore already exist, and must stay
 * alive for as long as the feedback uses it.
 */
#include "content/squad/Squad.h"
#include "content/squad/SquadFeedback.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace convoy::content {

namespace {
// The count badge floats just over the squad; pop-ups start above it, so they never cover it.
constexpr float kBadgeHeight = 2.4f;
constexpr float kPopUpHeight = 4.0f;

// A lost tank: a red flash and a spray of red and orange sparks, in the world.
engine::ParticleSystem& LossBurst(engine::Transform* parent) {
    auto& object = engine::SceneObject::Create("TankLostBurst", parent);
    auto& ps = object.AddComponent<engine::ParticleSystem>();
    auto& main = ps.main();
    main.loop = false;
    main.playOnAwake = false;
    // Matches the longest life below: all sparks start at time 0, so the last is gone when the 0.6
    // s are over.
    main.duration = 0.6f;
    main.startLifetime = {0.3f, 0.6f};
    main.startSpeed = {3.0f, 7.0f};
    main.startSize = {0.25f, 0.5f};
    main.startColor = engine::MinMaxGradient(engine::Color(1.0f, 0.18f, 0.12f, 1.0f),
                                             engine::Color(1.0f, 0.55f, 0.2f, 1.0f));
    main.gravityModifier = 1.2f;
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Equal to the burst count; raise both together, or the cap cuts the burst short.
    main.maxParticles = 40;
    ps.emission().rateOverTime = 0;
    ps.emission().bursts = {engine::ParticleBurst(0, 40)};
    auto& shape = ps.shape();
    shape.shapeType = engine::ParticleSystemShapeType::Hemisphere;
    shape.radius = 0.6f;
    // Turns the hemisphere's local +z upwards, so the sparks leave the ground instead of flying
    // along the road.
    shape.rotation = {-90, 0, 0};
    ps.colorOverLifetime().enabled = true;
    // Opaque for the first half of each life, then fading to nothing.
    ps.colorOverLifetime().color =
        engine::Gradient({{engine::Color::white, 0}, {engine::Color::white, 1}}, {{1, 0}, {1, 0.5f}, {0, 1}});
    ps.sizeOverLifetime().enabled = true;
    ps.sizeOverLifetime().size = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
    // Its own numbers: the game's random stream must not depend on tanks lost.
    ps.SetUseAutoRandomSeed(false);
    ps.SetRandomSeed(0x10572u);
    auto material = engine::Material::Create("Particles/Standard Unlit", "TankLostBurst");
    material->SetMainTexture(engine::Texture::SoftCircle(64, 0.3f, "TankLostSpark"));
    ps.SetSharedMaterial(material);
    return ps;
}
} // namespace

SquadFeedback& BuildSquadFeedback(NeoPlayer& squad, engine::Transform* parent) {
    // All creation and wiring stays between BeginBuild and EndBuild; put new setup inside the pair
    // too.
    engine::World::Get().BeginBuild();
    auto& object = engine::SceneObject::Create("SquadFeedback", parent);
    auto& feedback = object.AddComponent<SquadFeedback>();
    feedback.SetSquad(&squad);
    feedback.SetLossBurst(&LossBurst(&object.transform()));
    feedback.SetPopUpHeight(kPopUpHeight);
    auto& anchor = engine::SceneObject::Create("SquadBadgeAnchor", &object.transform());
    feedback.SetBadgeAnchor(&anchor.transform(), kBadgeHeight);
    engine::World::Get().EndBuild();
    return feedback;
}

} // namespace convoy::content
