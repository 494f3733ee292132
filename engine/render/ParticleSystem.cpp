/*
 * Runs a particle effect on the CPU and hands it to the renderer as one draw command. Play, Stop,
 * Pause and Clear change the state of this system and, on request, of those below it; the
 * per-frame Simulate does the rest. It ages and moves the living particles, emits new ones for the
 * time that passed, and then works out whether the effect is over. Random choices come from a
 * generator held by each system and seeded on Play. Size and colour over lifetime are worked out
 * only when the particles are read, tracked by m_LooksPending.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr Vector3 kGravity{0, -9.81f, 0};
// A looping system fed one huge frame must not spin: at most this many cycles per step.
constexpr int kMaxCyclesPerStep = 64;
// Floor for burst intervals and for the duration. At zero, an endless burst would keep the same
// due time and a looping system would subtract nothing per cycle, so neither loop would end.
constexpr float kMinimumInterval = 1e-4f;

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint32_t SplitMix(std::uint32_t& state) {
    std::uint32_t z = (state += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

// Built on first use and shared by every system that keeps the default, so editing it changes them
// together.
const std::shared_ptr<Material>& DefaultParticleMaterial() {
    static const std::shared_ptr<Material> material =
        Material::Create("Particles/Standard Unlit", "Default-Particle");
    return material;
}

// Visits depth first, a child's own systems before those of its children. Other systems on the
// starting object itself are not visited.
template <class F> void VisitChildSystems(Transform& parent, F& f) {
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform* child = parent.GetChild(i);
        const auto& components = child->sceneObject().components();
        for (std::size_t k = 0; k < components.size(); ++k)
            if (auto* ps = dynamic_cast<ParticleSystem*>(components[k].get()); ps && !ps->IsDestroying())
                f(*ps);
        VisitChildSystems(*child, f);
    }
}
} // namespace

ParticleSystem::ParticleSystem() : Renderer(true) {
    SetSharedMaterial(DefaultParticleMaterial());
    SetShadowCastingMode(ShadowCastingMode::Off);
}

ParticleSystem::~ParticleSystem() = default;

template <class F> void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    f(*this);
    if (withChildren) VisitChildSystems(transform(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (ps.m_State == State::Playing) ps.m_State = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.ClearParticles(); });
}

// From Paused this only resumes, keeping time, random state and burst counts. A system still
// Playing is left alone. From Stopped it starts a new run, and particles left from the last one
// live on.
void ParticleSystem::PlaySelf() {
    m_AutoPlayPending = false;
    if (m_State == State::Paused) {
        m_State = State::Playing;
        return;
    }
    if (m_State == State::Playing) return;
    m_State = State::Playing;
    m_Emitting = true;
    // Replaying before the old particles have died cancels the stop action still owed for the
    // previous run.
    m_StopNoticePending = false;
    m_Time = 0;
    m_EmitCarry = 0;
    m_BurstCyclesDone.assign(m_Emission.bursts.size(), 0);
    // Pooled effects play again and again: room for every particle once, then no more.
    m_Particles.reserve(static_cast<std::size_t>(std::max(m_Main.maxParticles, 0)));
    std::uint32_t seed = m_UseAutoRandomSeed ? Random::NextUInt() : m_RandomSeed;
    for (std::uint32_t& word : m_Rng)
        word = SplitMix(seed);
    // An all-zero state would make this generator return zero for ever.
    if (!(m_Rng[0] | m_Rng[1] | m_Rng[2] | m_Rng[3])) m_Rng[0] = 1;
    // Drawn after seeding, so that a fixed seed also repeats a random delay.
    m_DelayLeft = std::max(0.0f, Range(m_Main.startDelay));
}

// Clearing comes before the early return, so a system that has already stopped can still have its
// remaining particles removed. The stop action is only marked as owed here; Simulate carries it
// out once no particle is left.
void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    m_AutoPlayPending = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ClearParticles();
    if (m_State == State::Stopped) return;
    m_State = State::Stopped;
    m_Emitting = false;
    m_StopNoticePending = true;
}

float ParticleSystem::NextFloat() {
    // xoshiro128**
    const std::uint32_t result = Rotl(m_Rng[1] * 5, 7) * 9;
    const std::uint32_t t = m_Rng[1] << 9;
    m_Rng[2] ^= m_Rng[0];
    m_Rng[3] ^= m_Rng[1];
    m_Rng[1] ^= m_Rng[2];
    m_Rng[0] ^= m_Rng[3];
    m_Rng[2] ^= t;
    m_Rng[3] = Rotl(m_Rng[3], 11);
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and cannot
    // round up to 1.
    return static_cast<float>(result >> 8) * (1.0f / 16777216.0f); // [0, 1)
}

// A constant uses up no random number, so turning one into a range shifts the later draws of a
// fixed seed.
float ParticleSystem::Range(const MinMaxCurve& c) {
    if (c.min == c.max) return c.max;
    return c.min + (c.max - c.min) * NextFloat();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // A full system drops the particle before any random draw; it is not made up for later.
    if (static_cast<int>(m_Particles.size()) >= std::max(m_Main.maxParticles, 0)) return;
    Vector3 position;
    Vector3 direction{0, 0, 1};
    if (m_Shape.enabled) {
        const float thickness = Mathf::Clamp01(m_Shape.radiusThickness);
        switch (m_Shape.shapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            // An even z together with an even angle spreads directions evenly over the sphere; two
            // even angles would crowd the poles.
            const float z = NextFloat() * 2.0f - 1.0f;
            const float a = NextFloat() * 2.0f * Mathf::PI;
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {ring * PortableMath::Cos(a), ring * PortableMath::Sin(a), z};
            if (m_Shape.shapeType == ParticleSystemShapeType::Hemisphere)
                direction.z = Mathf::Abs(direction.z);
            // Thickness 0 puts every particle on the surface, 1 fills the volume. The cube root
            // keeps the filling even: a draw of 0.125 lands at half the radius, which encloses an
            // eighth of the volume.
            const float r = m_Shape.radius * (1.0f - thickness + thickness * PortableMath::Cbrt(NextFloat()));
            position = direction * r;
            break;
        }
        case ParticleSystemShapeType::Cone: {
            const float a = NextFloat() * 2.0f * Mathf::PI;
            const float f = std::sqrt(1.0f - thickness + thickness * NextFloat()); // uniform over the disc
            const float theta = m_Shape.angle * Mathf::Deg2Rad * f; // tilt grows towards the rim
            position = {PortableMath::Cos(a) * f * m_Shape.radius, PortableMath::Sin(a) * f * m_Shape.radius,
                        0};
            direction = {PortableMath::Cos(a) * PortableMath::Sin(theta),
                         PortableMath::Sin(a) * PortableMath::Sin(theta), PortableMath::Cos(theta)};
            break;
        }
        case ParticleSystemShapeType::Box:
            position = {(NextFloat() - 0.5f) * m_Shape.scale.x, (NextFloat() - 0.5f) * m_Shape.scale.y,
                        (NextFloat() - 0.5f) * m_Shape.scale.z};
            break;
        }
        const Quaternion rotation = Quaternion::Euler(m_Shape.rotation);
        position = rotation * position + m_Shape.position;
        direction = rotation * direction;
        if (m_Shape.randomDirectionAmount > 0) {
            const float z = NextFloat() * 2.0f - 1.0f;
            const float a = NextFloat() * 2.0f * Mathf::PI;
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            const Vector3 random{ring * PortableMath::Cos(a), ring * PortableMath::Sin(a), z};
            // A blend of two unit vectors is usually shorter than 1, which would slow the particle
            // down without the normalising.
            direction = Vector3::Lerp(direction, random, m_Shape.randomDirectionAmount).Normalized();
        }
    }

    Particle p;
    p.velocity = direction * Range(m_Main.startSpeed);
    p.position = position;
    // World-space particles are stored in world coordinates, so they stay behind when the emitter
    // moves; local ones move along with it.
    if (m_Main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    p.startLifetime = std::max(Range(m_Main.startLifetime), 1e-4f);
    p.remainingLifetime = p.startLifetime;
    p.startSize = Range(m_Main.startSize);
    p.rotation = Range(m_Main.startRotation);
    switch (m_Main.startColor.mode) {
    case MinMaxGradient::Mode::Color:
        p.startColor = m_Main.startColor.colorMax;
        break;
    case MinMaxGradient::Mode::TwoColors:
        p.startColor =
            Color::LerpUnclamped(m_Main.startColor.colorMin, m_Main.startColor.colorMax, NextFloat());
        break;
    case MinMaxGradient::Mode::RandomColor:
        p.startColor = m_Main.startColor.gradient.Evaluate(NextFloat());
        break;
    }
    p.randomSeed = static_cast<std::uint32_t>(NextFloat() * 16777216.0f);
    // The looks at age 0 are set here because UpdateLooks only covers the particles that were
    // there before this step's emission, and new ones are appended behind them.
    p.size = p.startSize * (m_SizeOverLifetime.enabled
                                ? m_SizeOverLifetime.size.Evaluate(0) * m_SizeOverLifetime.sizeMultiplier
                                : 1.0f);
    p.color =
        m_ColorOverLifetime.enabled ? p.startColor * m_ColorOverLifetime.color.Evaluate(0) : p.startColor;
    m_Particles.push_back(p);
}

void ParticleSystem::EmitRange(float from, float to) {
    if (!m_Emission.enabled) return;
    // The fraction of a particle is carried over to the next step. At a rate of 10, a step of 0.25
    // s gives 2.5: two are emitted and 0.5 stays, so the next such step emits three.
    m_EmitCarry += std::max(0.0f, Range(m_Emission.rateOverTime)) * (to - from);
    const int due = static_cast<int>(m_EmitCarry);
    m_EmitCarry -= static_cast<float>(due);
    Emit(due);

    if (m_BurstCyclesDone.size() != m_Emission.bursts.size())
        m_BurstCyclesDone.resize(m_Emission.bursts.size(), 0);
    for (std::size_t k = 0; k < m_Emission.bursts.size(); ++k) {
        const ParticleBurst& burst = m_Emission.bursts[k];
        int& done = m_BurstCyclesDone[k];
        const float interval = std::max(burst.repeatInterval, kMinimumInterval);
        while (burst.cycleCount <= 0 || done < burst.cycleCount) {
            // A burst due exactly at the end waits for the next range. With time 0.5 and interval
            // 1 the due times are 0.5, 1.5 and 2.5, so a range ending at 2 fires the first two;
            // the count of cycles done prevents repeats.
            const float at = burst.time + static_cast<float>(done) * interval;
            if (at >= to) break;
            // Counted before the probability roll, so a failed roll uses up its cycle instead of
            // being tried again.
            ++done;
            if (burst.probability < 1.0f && NextFloat() >= burst.probability) continue;
            const int span = std::max(burst.maxCount - burst.minCount, 0);
            // For 3 to 5 particles span is 2, and the draw times 3, cut to a whole number, adds 0,
            // 1 or 2.
            const int count =
                burst.minCount + std::min(static_cast<int>(NextFloat() * static_cast<float>(span + 1)), span);
            Emit(count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    // Automatic play waits for the first step after enabling, so settings changed in between still
    // count, and a Play or Stop call in between takes its place.
    if (m_AutoPlayPending) {
        m_AutoPlayPending = false;
        if (m_Main.playOnAwake && m_State == State::Stopped) PlaySelf();
    }
    if (m_State == State::Paused) return;
    dt = std::max(0.0f, dt * m_Main.simulationSpeed);

    Vector3 gravity = kGravity * m_Main.gravityModifier;
    // Local particles need gravity in local axes, or it would turn with the object.
    if (m_Main.simulationSpace == ParticleSystemSimulationSpace::Local && m_Main.gravityModifier != 0)
        gravity = transform().InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) {
            // The last particle fills the gap, so removal is cheap but the order is not kept. The
            // index stays put because the moved particle has not been updated yet.
            p = m_Particles.back();
            m_Particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    m_LooksPending = m_Particles.size();

    if (m_State == State::Playing && m_Emitting) {
        float step = dt;
        // Only time beyond the delay is used for emission. With 0.5 s of delay and steps of 0.3 s,
        // the first step emits nothing and the second emits for 0.1 s.
        if (m_DelayLeft > 0) {
            m_DelayLeft -= step;
            step = m_DelayLeft < 0 ? -m_DelayLeft : 0.0f;
            m_DelayLeft = std::max(m_DelayLeft, 0.0f);
        }
        if (m_DelayLeft <= 0) {
            const float duration = std::max(m_Main.duration, kMinimumInterval);
            float from = m_Time;
            float to = m_Time + step;
            // Splits the step at the end of each cycle. With duration 1, time 0.8 and a step of
            // 0.5, it emits for 0.8 to 1, resets the burst counts, then emits for 0 to 0.3.
            for (int cycle = 0;; ++cycle) {
                if (to < duration) {
                    EmitRange(from, to);
                    m_Time = to;
                    break;
                }
                EmitRange(from, duration);
                // A one-shot system stops emitting here but stays Playing until its last particle
                // has died.
                if (!m_Main.loop) {
                    m_Time = duration;
                    m_Emitting = false;
                    break;
                }
                to -= duration;
                from = 0;
                std::fill(m_BurstCyclesDone.begin(), m_BurstCyclesDone.end(), 0);
                // At the limit the remaining time is cut to less than one cycle, so the next pass
                // ends the loop.
                if (cycle + 1 >= kMaxCyclesPerStep) to = std::min(to, duration * 0.999f);
            }
        }
    }

    if (m_State == State::Playing && !m_Emitting && m_Particles.empty()) {
        m_State = State::Stopped;
        m_StopNoticePending = true;
    }
    if (m_State == State::Stopped && m_StopNoticePending && m_Particles.empty()) {
        // Reset before the stop action runs, so that a callback which plays and stops the system
        // again can set it anew.
        m_StopNoticePending = false;
        FinishStop();
    }
}

void ParticleSystem::FinishStop() {
    switch (m_Main.stopAction) {
    case ParticleSystemStopAction::None:
        break;
    case ParticleSystemStopAction::Callback: {
        // Behaviours may add components from the callback; walk by index against the live list.
        SceneObject& object = sceneObject();
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
            if (b && !b->IsDestroying()) b->OnParticleSystemStopped();
        }
        break;
    }
    case ParticleSystemStopAction::Disable:
        sceneObject().SetActive(false);
        break;
    case ParticleSystemStopAction::Destroy:
        Destroy(sceneObject());
        break;
    }
}

void ParticleSystem::RenderPhaseUpdate(float deltaTime) {
    Simulate(m_Main.useUnscaledTime ? Time::unscaledDeltaTime() : deltaTime);
}

void ParticleSystem::OnRendererEnable() {
    m_AutoPlayPending = m_Main.playOnAwake;
}

// Ends the run at once and drops any owed stop action, so disabling does not trigger it.
void ParticleSystem::OnRendererDisable() {
    m_AutoPlayPending = false;
    ClearParticles();
    m_State = State::Stopped;
    m_Emitting = false;
    m_StopNoticePending = false;
}

void ParticleSystem::ClearParticles() {
    m_Particles.clear();
    // Without this, UpdateLooks would index past the emptied list.
    m_LooksPending = 0;
}

// Brings size and colour up to date for the last step, once, however often they are read. It
// writes to the particles despite being const, so concurrent readers of one system would conflict.
void ParticleSystem::UpdateLooks() const {
    const bool sizeOverLife = m_SizeOverLifetime.enabled;
    const bool colorOverLife = m_ColorOverLifetime.enabled;
    for (std::size_t i = 0; i < m_LooksPending; ++i) {
        Particle& p = m_Particles[i];
        const float age = p.normalizedAge();
        p.size = sizeOverLife
                     ? p.startSize * m_SizeOverLifetime.size.Evaluate(age) * m_SizeOverLifetime.sizeMultiplier
                     : p.startSize;
        p.color = colorOverLife ? p.startColor * m_ColorOverLifetime.color.Evaluate(age) : p.startColor;
    }
    m_LooksPending = 0;
}

const std::vector<Particle>& ParticleSystem::particles() const {
    UpdateLooks();
    return m_Particles;
}

Bounds ParticleSystem::bounds() const {
    UpdateLooks();
    if (m_Particles.empty()) return Renderer::bounds();
    Vector3 lo = m_Particles.front().position, hi = lo;
    // Positions are only centres, so the box is widened by the largest particle.
    float largest = 0;
    for (const Particle& p : m_Particles) {
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
        largest = std::max(largest, p.size);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    b.Expand(largest);
    if (m_Main.simulationSpace == ParticleSystemSimulationSpace::Local)
        b = TransformBounds(b, transform().localToWorldMatrix());
    return b;
}

void ParticleSystem::CollectDraws(DrawList& list, const RenderView& view) const {
    if (m_Particles.empty()) return;
    const auto& material = sharedMaterial();
    if (!Material::IsAlive(material)) return;
    DrawCommand c;
    c.kind = DrawKind::Particles;
    c.renderer = this;
    c.mesh = m_RenderMode == ParticleSystemRenderMode::Mesh ? m_Mesh.get() : nullptr;
    c.material = material.get();
    c.propertyBlock = EffectivePropertyBlock(0);
    // World-space particles already hold world positions; the object's matrix would move them a
    // second time.
    c.world = m_Main.simulationSpace == ParticleSystemSimulationSpace::World
                  ? Matrix4x4::identity
                  : transform().localToWorldMatrix();
    c.renderQueue = material->renderQueue();
    c.sortingOrder = sortingOrder();
    // Depth is measured along the view direction, so the whole system sorts as one. Calling
    // bounds() also refreshes the looks before drawing.
    c.viewDepth = Vector3::Dot(bounds().center - view.position, view.forward);
    list.Add(c);
}

} // namespace engine
