#pragma once
// A CPU particle system that also draws its particles (billboards or a mesh per particle).
//
// Simulation runs once a frame in the render phase, before the draw walk, with the frame's
// delta time, and only while the system is enabled on an active object. Disabling it stops it
// quietly and removes its particles. With playOnAwake, becoming enabled schedules a Play for
// the next simulation step, so code that adds the component can still change its settings;
// an explicit Play or Stop before then replaces the scheduled one.
//
// Stopping: Stop() ends emission at once (StopEmitting lets the living particles finish,
// StopEmittingAndClear removes them); a non-looping system stops emitting after its duration.
// Once a system is stopped and its last particle is gone, its stop action runs in that frame's
// simulation: Callback delivers OnParticleSystemStopped to every behaviour on its object,
// Disable deactivates the object, Destroy destroys it. A Play before that cancels it, so
// Stop + Clear + Play in one frame (restarting an effect) notifies nothing.
//
// Randomness comes from a stream of the system's own, seeded on each Play from a stopped state
// with randomSeed, or with a number drawn from engine::Random when useAutoRandomSeed is set:
// runs are repeatable for a given Random seed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box };
enum class ParticleSystemRenderMode { Billboard, HorizontalBillboard, Mesh };

// A value drawn per particle, uniformly between min and max (equal for a constant).
struct MinMaxCurve {
    float min = 0;
    float max = 0;
    constexpr MinMaxCurve() = default;
    constexpr MinMaxCurve(float constant) : min(constant), max(constant) {}
    constexpr MinMaxCurve(float min_, float max_) : min(min_), max(max_) {}
    constexpr float constant() const { return max; }
};

// A colour drawn per particle: one colour, uniformly between two, or at a random point of a gradient.
struct MinMaxGradient {
    enum class Mode { Color, TwoColors, RandomColor };
    Mode mode = Mode::Color;
    Color colorMin = Color::white;
    Color colorMax = Color::white;
    Gradient gradient;

    MinMaxGradient() = default;
    MinMaxGradient(const Color& color) : colorMin(color), colorMax(color) {}
    MinMaxGradient(const Color& a, const Color& b) : mode(Mode::TwoColors), colorMin(a), colorMax(b) {}
    MinMaxGradient(const Gradient& g) : mode(Mode::RandomColor), gradient(g) {}
    Color color() const { return colorMax; }
};

struct ParticleBurst {
    float time = 0;
    int minCount = 30;
    int maxCount = 30;
    int cycleCount = 1; // 0 repeats for as long as the system emits
    float repeatInterval = 0.01f;
    float probability = 1;

    ParticleBurst() = default;
    ParticleBurst(float time_, int count) : time(time_), minCount(count), maxCount(count) {}
    ParticleBurst(float time_, int minCount_, int maxCount_, int cycles = 1, float interval = 0.01f)
        : time(time_), minCount(minCount_), maxCount(maxCount_), cycleCount(cycles),
          repeatInterval(interval) {}
};

// What the backend draws. Positions and velocities are in world space for a world-space system,
// else in the system's local space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float rotation = 0; // degrees about the view axis
    float startSize = 1;
    float size = 1;
    Color startColor = Color::white;
    Color color = Color::white;
    float startLifetime = 1;
    float remainingLifetime = 1;
    std::uint32_t randomSeed = 0;
    // Fraction of the life that has passed, 0 at birth and 1 at death.
    float normalizedAge() const {
        return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMaxCurve startDelay = 0;
        MinMaxCurve startLifetime = 5;
        MinMaxCurve startSpeed = 5;
        MinMaxCurve startSize = 1;
        MinMaxCurve startRotation = 0; // degrees
        MinMaxGradient startColor;
        float gravityModifier = 0;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10; // particles per second
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1;
        float radiusThickness = 1; // 0 emits from the surface, 1 from the whole volume
        float angle = 25;          // cone half-angle, degrees
        Vector3 position;
        Vector3 rotation;             // euler degrees
        Vector3 scale = Vector3::one; // box size
        float randomDirectionAmount = 0;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color; // over the normalised age, multiplied with the start colour
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size = AnimationCurve::Constant(0, 1, 1); // over the normalised age
        float sizeMultiplier = 1;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule& main() { return m_Main; }
    const MainModule& main() const { return m_Main; }
    EmissionModule& emission() { return m_Emission; }
    const EmissionModule& emission() const { return m_Emission; }
    ShapeModule& shape() { return m_Shape; }
    const ShapeModule& shape() const { return m_Shape; }
    ColorOverLifetimeModule& colorOverLifetime() { return m_ColorOverLifetime; }
    const ColorOverLifetimeModule& colorOverLifetime() const { return m_ColorOverLifetime; }
    SizeOverLifetimeModule& sizeOverLifetime() { return m_SizeOverLifetime; }
    const SizeOverLifetimeModule& sizeOverLifetime() const { return m_SizeOverLifetime; }

    ParticleSystemRenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(ParticleSystemRenderMode mode) { m_RenderMode = mode; }
    const std::shared_ptr<Mesh>& mesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }

    // withChildren: also every particle system below this object, active or not.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits at once, whatever the state.
    void Emit(int count);

    bool isPlaying() const { return m_State == State::Playing; }
    bool isPaused() const { return m_State == State::Paused; }
    bool isStopped() const { return m_State == State::Stopped; }
    bool isEmitting() const { return m_State == State::Playing && m_Emitting; }
    // Playing or still holding particles.
    bool IsAlive() const { return m_State != State::Stopped || !m_Particles.empty(); }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    // Seconds into the current cycle.
    float time() const { return m_Time; }
    // Sizes and colours as of the particles' ages under the current over-lifetime settings.
    const std::vector<Particle>& particles() const;

    std::uint32_t randomSeed() const { return m_RandomSeed; }
    void SetRandomSeed(std::uint32_t seed) { m_RandomSeed = seed; }
    bool useAutoRandomSeed() const { return m_UseAutoRandomSeed; }
    void SetUseAutoRandomSeed(bool on) { m_UseAutoRandomSeed = on; }

    // One simulation step of dt seconds (scaled by simulationSpeed); the render system calls
    // it every frame, tests may call it directly.
    void Simulate(float dt);

    Bounds bounds() const override;
    void CollectDraws(DrawList& list, const RenderView& view) const override;

    void OnRendererEnable() override;
    void OnRendererDisable() override;

protected:
    void RenderPhaseUpdate(float deltaTime) override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F> void ForSelfAndChildren(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void EmitOne();
    void EmitRange(float from, float to);
    float NextFloat();
    float Range(const MinMaxCurve& c);
    void FinishStop();

    MainModule m_Main;
    EmissionModule m_Emission;
    ShapeModule m_Shape;
    ColorOverLifetimeModule m_ColorOverLifetime;
    SizeOverLifetimeModule m_SizeOverLifetime;
    ParticleSystemRenderMode m_RenderMode = ParticleSystemRenderMode::Billboard;
    std::shared_ptr<Mesh> m_Mesh;

    State m_State = State::Stopped;
    bool m_Emitting = false;
    bool m_StopNoticePending = false;
    bool m_AutoPlayPending = false;
    float m_Time = 0;
    float m_DelayLeft = 0;
    float m_EmitCarry = 0;
    std::vector<int> m_BurstCyclesDone;
    // Only drawing reads a particle's size and colour, so a step leaves working them out from the
    // age to the first reader: the first m_LooksPending particles still need it (the ones born
    // since hold their birth values).
    mutable std::vector<Particle> m_Particles;
    mutable std::size_t m_LooksPending = 0;
    void ClearParticles();
    void UpdateLooks() const;
    std::uint32_t m_RandomSeed = 0;
    bool m_UseAutoRandomSeed = true;
    std::uint32_t m_Rng[4] = {1, 2, 3, 4};
};

} // namespace engine
