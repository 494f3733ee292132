// The five one-shot effects, each a few particle systems under an EffectPlayer: a spark where
// a bullet hits a drum, a flash and ring when a tank changes its model, a rising burst around
// the squad when it takes a gate, a spray of coins for money, and debris when a drum breaks.
#include "content/squad/GateEffectLook.h"
#include "content/squad/Squad.h"
#include "content/squad/SquadLook.h"
#include "engine/render/ParticleSystem.h"
#include "game/effect/EffectPlayer.h"

namespace convoy::content {

namespace {

using Effect::EffectPlayer;
using Effect::EffectType;
using engine::AnimationCurve;
using engine::Color;
using engine::MinMaxCurve;
using engine::ParticleBurst;
using engine::ParticleSystem;
using engine::SceneObject;
using engine::Vector3;
using Shape = engine::ParticleSystemShapeType;
using Space = engine::ParticleSystemSimulationSpace;

// Emission straight up: the shapes emit along their local +z.
const Vector3 kUp{-90, 0, 0};

// The recipe for one particle system, read by AddSystem. The effects fill it with designated
// initialisers, which must follow the order of the fields here, so moving a field breaks those
// calls. The fields up to the colours have no default written here and are given by each effect;
// the rest may be left out.
struct Burst {
    int count;
    // A single number such as 0.09f gives every particle the same value; a pair such as {0.12f,
    // 0.28f} gives a range to pick from.
    MinMaxCurve lifetime, speed, size;
    Color from, to; // start colours, picked between
    Shape shape = Shape::Sphere;
    float radius = 0.1f;
    Vector3 shapeRotation = Vector3::zero;
    float angle = 25.0f; // cone half-angle
    float gravity = 0.0f;
    // Above 1 the particle grows, below 1 it shrinks: a size of 0.9 with an endSize of 1.6
    // finishes at 1.44.
    float endSize = 1.0f; // size at the end of life, as a fraction of the start size
    // World leaves particles where they were born when the effect object moves; Local carries them
    // along with it.
    Space space = Space::World;
    bool counted = true; // the effect ends when every counted system has stopped
};

// Turns a recipe into a child object with its own ParticleSystem and enters it in the player's
// list. The returned reference lets the caller change what the recipe can't express, such as the
// render mode, the seed or the position of the child.
ParticleSystem& AddSystem(SceneObject& root, EffectPlayer& player, const char* name, const Burst& b) {
    auto& object = SceneObject::Create(name, &root.transform());
    auto& ps = object.AddComponent<ParticleSystem>();
    auto& main = ps.main();
    main.loop = false;
    // Building the effect must not start it; the system waits for an explicit play.
    main.playOnAwake = false;
    // The whole burst leaves at time 0, so the longest life is also the time the system needs. For
    // lives of 0.12 to 0.28 s the duration is 0.28 s.
    main.duration = b.lifetime.max;
    main.startLifetime = b.lifetime;
    main.startSpeed = b.speed;
    main.startSize = b.size;
    main.startRotation = MinMaxCurve(0, 360);
    main.startColor = engine::MinMaxGradient(b.from, b.to);
    main.gravityModifier = b.gravity;
    main.simulationSpace = b.space;
    // The cap is exactly the burst, so one play fits and nothing more is kept room for.
    main.maxParticles = b.count;
    ps.emission().rateOverTime = 0;
    ps.emission().bursts = {ParticleBurst(0, b.count)};
    auto& shape = ps.shape();
    shape.shapeType = b.shape;
    shape.radius = b.radius;
    shape.rotation = b.shapeRotation;
    shape.angle = b.angle;
    ps.colorOverLifetime().enabled = true;
    // The colour keys are white, so the start colour passes through unchanged; only alpha moves,
    // holding full until 55% of the life and then falling to zero. Particles fade out instead of
    // vanishing at the end of their life.
    ps.colorOverLifetime().color =
        engine::Gradient({{Color::white, 0}, {Color::white, 1}}, {{1, 0}, {1, 0.55f}, {0, 1}});
    ps.sizeOverLifetime().enabled = true;
    // Runs in a straight line from the full start size at birth to endSize at death.
    ps.sizeOverLifetime().size = AnimationCurve::Linear(0, 1, 1, b.endSize);
    // Registers the system with its counted flag. A system created without this step would be
    // unknown to the player's list.
    player.m_ParticleDataList.emplace_back(&ps, b.counted);
    return ps;
}

// Makes a system built by AddSystem draw solid meshes instead of flat sprites. It returns the same
// system, so it can wrap the AddSystem call directly; mesh and material may be shared between
// systems.
ParticleSystem& AsMeshes(ParticleSystem& ps, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material) {
    ps.SetRenderMode(engine::ParticleSystemRenderMode::Mesh);
    ps.SetMesh(std::move(mesh));
    ps.SetSharedMaterial(std::move(material));
    return ps;
}

using Builder = void (*)(SceneObject&, EffectPlayer&);

// A bullet on a drum: a quick white-hot flash and a few sparks.
void Hit(SceneObject& root, EffectPlayer& p) {
    // One motionless particle, swelling from 0.9 to 1.44 in 0.09 s. With from and to equal, the
    // colour doesn't vary between hits.
    AddSystem(root, p, "Flash",
              {.count = 1,
               .lifetime = 0.09f,
               .speed = 0.0f,
               .size = 0.9f,
               .from = {1, 0.95f, 0.8f, 0.9f},
               .to = {1, 0.95f, 0.8f, 0.9f},
               .endSize = 1.6f});
    // The default sphere shape throws the sparks in all directions. They can live 0.28 s, longer
    // than the flash, so they decide how long the effect lasts.
    AddSystem(root, p, "Sparks",
              {.count = 10,
               .lifetime = {0.12f, 0.28f},
               .speed = {3.0f, 7.0f},
               .size = {0.06f, 0.14f},
               .from = {1, 0.96f, 0.62f, 1},
               .to = {1, 0.55f, 0.14f, 1},
               .radius = 0.05f,
               .gravity = 0.8f,
               .endSize = 0.3f});
}

// A tank swapping its model: a flat ring opening on the ground and sparkles rising through it.
void ModelChange(SceneObject& root, EffectPlayer& p) {
    // A single particle that grows from 0.6 to 2.7 makes the opening ring; local space keeps it
    // under the tank as the squad drives on.
    auto& ring = AddSystem(root, p, "Ring",
                           {.count = 1,
                            .lifetime = 0.45f,
                            .speed = 0.0f,
                            .size = 0.6f,
                            .from = {0.7f, 0.97f, 1, 0.9f},
                            .to = {0.7f, 0.97f, 1, 0.9f},
                            .endSize = 4.5f,
                            .space = Space::Local});
    // AddSystem sets no render mode, so the ring has to be laid flat here, or it would turn to
    // face the camera.
    ring.SetRenderMode(engine::ParticleSystemRenderMode::HorizontalBillboard);
    AddSystem(root, p, "Sparkles",
              {.count = 24,
               .lifetime = {0.4f, 0.8f},
               .speed = {2.0f, 4.5f},
               .size = {0.08f, 0.18f},
               .from = {1, 1, 1, 1},
               .to = {0.55f, 0.9f, 1, 1},
               .shape = Shape::Cone,
               .radius = 0.5f,
               .shapeRotation = kUp,
               .angle = 20,
               .gravity = -0.1f,
               .endSize = 0.2f,
               .space = Space::Local});
    // Not counted, so it never holds the effect open. Its longest life, 0.6 s, is shorter than the
    // 0.8 s of the sparkles, which leaves it time to fade.
    AddSystem(root, p, "Puff",
              {.count = 8,
               .lifetime = {0.4f, 0.6f},
               .speed = {0.6f, 1.4f},
               .size = {0.4f, 0.7f},
               .from = {0.9f, 0.92f, 0.95f, 0.55f},
               .to = {0.75f, 0.78f, 0.82f, 0.45f},
               .shape = Shape::Hemisphere,
               .radius = 0.45f,
               .shapeRotation = kUp,
               .endSize = 1.8f,
               .space = Space::Local,
               .counted = false});
}

// Emission straight down.
const Vector3 kDown{90, 0, 0};

// A look drawn only for some gates never takes numbers from the game's random stream: the
// stream must not depend on which gates were taken.
ParticleSystem& Seeded(ParticleSystem& ps, std::uint32_t seed) {
    // Automatic seeding goes off first, because otherwise a fresh seed would replace the fixed
    // one. The price is that each play from the start repeats the same pattern.
    ps.SetUseAutoRandomSeed(false);
    ps.SetRandomSeed(seed);
    return ps;
}

// The squad taking a gate: a golden column rising around the whole squad and a wide ring;
// for a gate that makes the squad worse, a red rain falling onto it and a ring closing in
// instead (GateEffectLook keeps one of the two).
void LevelUp(SceneObject& root, EffectPlayer& p) {
    // Both looks are built into every instance. AddSystem has already entered each system in the
    // player's list, and the look receives pointers to those same systems, sorted into better and
    // worse. A system added here must be handed to one side, or the look can't choose it.
    auto& look = root.AddComponent<GateEffectLook>();
    // Opens from 1.2 to 4.8, the reverse of the ClosingRing below.
    auto& ring = AddSystem(root, p, "Ring",
                           {.count = 1,
                            .lifetime = 0.55f,
                            .speed = 0.0f,
                            .size = 1.2f,
                            .from = {1, 0.9f, 0.35f, 0.85f},
                            .to = {1, 0.9f, 0.35f, 0.85f},
                            .endSize = 4.0f,
                            .space = Space::Local});
    ring.SetRenderMode(engine::ParticleSystemRenderMode::HorizontalBillboard);
    look.AddBetterSystem(&ring);
    // A narrow cone of 8 degrees on a wide base of 1.6 gives a column around the squad instead of
    // a fountain from its middle.
    auto& rise = AddSystem(root, p, "Rise",
                           {.count = 36,
                            .lifetime = {0.5f, 0.9f},
                            .speed = {3.0f, 5.5f},
                            .size = {0.1f, 0.22f},
                            .from = {1, 0.97f, 0.6f, 1},
                            .to = {0.55f, 1, 0.45f, 1},
                            .shape = Shape::Cone,
                            .radius = 1.6f,
                            .shapeRotation = kUp,
                            .angle = 8,
                            .gravity = 0.4f,
                            .endSize = 0.25f,
                            .space = Space::Local});
    look.AddBetterSystem(&rise);
    // An angle of 0 sends the arrows straight up, at most 2.1 units (3.0 for 0.7 s). They aren't
    // counted, and Rise, with lives of up to 0.9 s, can outlast them.
    auto& arrows = AddSystem(root, p, "Arrows",
                             {.count = 6,
                              .lifetime = 0.7f,
                              .speed = {2.5f, 3.0f},
                              .size = {0.35f, 0.45f},
                              .from = {0.6f, 1, 0.4f, 0.9f},
                              .to = {0.6f, 1, 0.4f, 0.9f},
                              .shape = Shape::Cone,
                              .radius = 1.2f,
                              .shapeRotation = kUp,
                              .angle = 0,
                              .endSize = 0.6f,
                              .space = Space::Local,
                              .counted = false});
    look.AddBetterSystem(&arrows);

    // Starts wide at 4.2 and shrinks to 1.05, so the ring appears to close on the squad.
    auto& closing = Seeded(AddSystem(root, p, "ClosingRing",
                                     {.count = 1,
                                      .lifetime = 0.5f,
                                      .speed = 0.0f,
                                      .size = 4.2f,
                                      .from = {1, 0.2f, 0.16f, 0.85f},
                                      .to = {1, 0.2f, 0.16f, 0.85f},
                                      .endSize = 0.25f,
                                      .space = Space::Local}),
                           0x6a7e5u);
    closing.SetRenderMode(engine::ParticleSystemRenderMode::HorizontalBillboard);
    look.AddWorseSystem(&closing);
    // Falls from a disc over the squad.
    auto& fall = Seeded(AddSystem(root, p, "Fall",
                                  {.count = 30,
                                   .lifetime = {0.45f, 0.7f},
                                   .speed = {3.5f, 5.0f},
                                   .size = {0.12f, 0.22f},
                                   .from = {1, 0.3f, 0.22f, 1},
                                   .to = {0.75f, 0.08f, 0.08f, 1},
                                   .shape = Shape::Cone,
                                   .radius = 1.6f,
                                   .shapeRotation = kDown,
                                   .angle = 6,
                                   .gravity = 0.8f,
                                   .endSize = 0.3f,
                                   .space = Space::Local}),
                        0x3b1d9u);
    // The cone emits downwards, so its child is raised above the effect's origin; left at the
    // origin, the rain would start at the squad's feet and go below it.
    fall.transform().SetLocalPosition({0, 3.2f, 0});
    look.AddWorseSystem(&fall);
    auto& sink = Seeded(AddSystem(root, p, "SinkArrows",
                                  {.count = 5,
                                   .lifetime = 0.6f,
                                   .speed = {2.2f, 2.6f},
                                   .size = {0.35f, 0.45f},
                                   .from = {1, 0.25f, 0.2f, 0.9f},
                                   .to = {1, 0.25f, 0.2f, 0.9f},
                                   .shape = Shape::Cone,
                                   .radius = 1.2f,
                                   .shapeRotation = kDown,
                                   .angle = 0,
                                   .endSize = 0.5f,
                                   .space = Space::Local,
                                   .counted = false}),
                        0x51c3fu);
    // Without gravity the arrows drop 1.32 to 1.56 units in their 0.6 s, so from 2.4 they fade out
    // about 0.8 to 1.1 above the origin, before reaching the road.
    sink.transform().SetLocalPosition({0, 2.4f, 0});
    look.AddWorseSystem(&sink);
}

// Money picked up: spinning coins thrown up and falling back, with a glint.
void MoneyGet(SceneObject& root, EffectPlayer& p) {
    // Static, so mesh and material are made on the first call and shared by every later MoneyGet
    // effect. Changing either one changes all coins at once.
    static const auto coin =
        squad_look::MeshBuilder().DiscY({0, 0, 0}, 0.5f, 0.12f, {255, 255, 255}, 16).Build("CoinParticle");
    static const auto gold = squad_look::Lit("CoinParticle");
    // Strong gravity bends the throw back down within the short life. World space, the default,
    // leaves the coins where they were thrown even if the effect object moves.
    AsMeshes(AddSystem(root, p, "Coins",
                       {.count = 12,
                        .lifetime = {0.55f, 0.8f},
                        .speed = {3.5f, 5.5f},
                        .size = {0.22f, 0.3f},
                        .from = {1, 0.84f, 0.2f, 1},
                        .to = {1, 0.72f, 0.1f, 1},
                        .shape = Shape::Cone,
                        .radius = 0.2f,
                        .shapeRotation = kUp,
                        .angle = 35,
                        .gravity = 1.6f,
                        .endSize = 0.8f}),
             coin, gold);
    // Shrinks from 1.1 to 0.22 and is over in 0.2 s, well before the first coin disappears at 0.55
    // s.
    AddSystem(root, p, "Glint",
              {.count = 1,
               .lifetime = 0.2f,
               .speed = 0.0f,
               .size = 1.1f,
               .from = {1, 0.95f, 0.6f, 0.8f},
               .to = {1, 0.95f, 0.6f, 0.8f},
               .endSize = 0.2f});
}

// A drum breaking: a flash, a ball of fire turning to smoke, and chunks of the shell.
void DrumBreak(SceneObject& root, EffectPlayer& p) {
    // Shared by all DrumBreak effects in the same way as the coin's mesh and material.
    static const auto chunk =
        squad_look::MeshBuilder().Box({0, 0, 0}, {1, 0.5f, 0.8f}, {255, 255, 255}).Build("DrumChunk");
    static const auto shell = squad_look::Lit("DrumChunk");
    AddSystem(root, p, "Flash",
              {.count = 1,
               .lifetime = 0.12f,
               .speed = 0.0f,
               .size = 2.6f,
               .from = {1, 0.95f, 0.85f, 0.95f},
               .to = {1, 0.95f, 0.85f, 0.95f},
               .endSize = 1.5f});
    // Slightly negative gravity lets the fire drift upwards while it grows.
    AddSystem(root, p, "Fire",
              {.count = 10,
               .lifetime = {0.35f, 0.6f},
               .speed = {1.5f, 3.5f},
               .size = {0.6f, 1.0f},
               .from = {1, 0.75f, 0.25f, 1},
               .to = {1, 0.4f, 0.1f, 1},
               .radius = 0.4f,
               .gravity = -0.3f,
               .endSize = 1.6f});
    // Not counted, so the chunks' 0.9 s sets the length of the effect, not the smoke's 1.0 s. Keep
    // this in mind when lengthening the smoke, as the effect doesn't wait for it.
    AddSystem(root, p, "Smoke",
              {.count = 8,
               .lifetime = {0.7f, 1.0f},
               .speed = {0.8f, 1.8f},
               .size = {0.7f, 1.1f},
               .from = {0.45f, 0.45f, 0.5f, 0.6f},
               .to = {0.3f, 0.3f, 0.34f, 0.5f},
               .shape = Shape::Hemisphere,
               .radius = 0.5f,
               .shapeRotation = kUp,
               .gravity = -0.15f,
               .endSize = 2.0f,
               .counted = false});
    // The heaviest gravity of the five effects makes the chunks drop like solid pieces; their
    // colours are picked between red and light grey.
    AsMeshes(AddSystem(root, p, "Chunks",
                       {.count = 14,
                        .lifetime = {0.6f, 0.9f},
                        .speed = {4.0f, 8.0f},
                        .size = {0.18f, 0.34f},
                        .from = {0.92f, 0.3f, 0.25f, 1},
                        .to = {0.75f, 0.75f, 0.8f, 1},
                        .shape = Shape::Hemisphere,
                        .radius = 0.4f,
                        .shapeRotation = kUp,
                        .gravity = 2.2f,
                        .endSize = 0.7f}),
             chunk, shell);
}

// Picks the function that fills an effect. DrumBreak leaves the switch and shares the final
// return, so every path returns a builder, even for a value outside the enum. With no default
// case, compilers can warn when a new type isn't handled.
Builder BuilderOf(EffectType type) {
    switch (type) {
    case EffectType::Hit:
        return Hit;
    case EffectType::ModelChange:
        return ModelChange;
    case EffectType::LevelUp:
        return LevelUp;
    case EffectType::MoneyGet:
        return MoneyGet;
    case EffectType::DrumBreak:
        break;
    }
    return DrumBreak;
}

// Follows the same pattern as BuilderOf, fallback included; a new type needs a case in both, or it
// gets the drum's look or name.
const char* NameOf(EffectType type) {
    switch (type) {
    case EffectType::Hit:
        return "HitEffect";
    case EffectType::ModelChange:
        return "ModelChangeEffect";
    case EffectType::LevelUp:
        return "LevelUpEffect";
    case EffectType::MoneyGet:
        return "MoneyGetEffect";
    case EffectType::DrumBreak:
        break;
    }
    return "DrumBreakEffect";
}

} // namespace

// The builder is looked up once, here, and the lambda captures only that function pointer, so the
// template depends on no local data. The player is added before the builder runs, because
// AddSystem appends to its list.
engine::Template<EffectPlayer> MakeEffectTemplate(EffectType type) {
    const Builder build = BuilderOf(type);
    return {NameOf(type), [build](SceneObject& root) -> EffectPlayer& {
                auto& player = root.AddComponent<EffectPlayer>();
                build(root, player);
                return player;
            }};
}

// Pairs each of the five types with its template in a new list on every call. A new effect type
// must be added to this loop as well as to the two switches, or the list won't contain it.
std::shared_ptr<const Effect::EffectDataList> MakeEffectDataList() {
    auto list = std::make_shared<Effect::EffectDataList>();
    for (EffectType type : {EffectType::Hit, EffectType::ModelChange, EffectType::LevelUp,
                            EffectType::MoneyGet, EffectType::DrumBreak})
        list->m_EffectDataList.emplace_back(type, MakeEffectTemplate(type));
    return list;
}

} // namespace convoy::content
