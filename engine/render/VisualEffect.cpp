/*
 * Simulates a simple particle effect on the CPU and submits it as a single draw. Each render phase
 * Simulate ages and moves the live particles, then spawns new ones while playing; CollectDraws
 * later reports the result to the draw list. Parameters must be declared before they can be set,
 * and Simulate looks up the gradient and tint named in m_Look among them on every step, so changes
 * reach live particles at once.
 */
#include "engine/render/VisualEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
const std::shared_ptr<Material>& DefaultEffectMaterial() {
    static const std::shared_ptr<Material> material = Material::Create("Particles/Effect", "Default-Effect");
    return material;
}
const Gradient& WhiteGradient() {
    static const Gradient gradient;
    return gradient;
}
} // namespace

// Passing true asks the render system for RenderPhaseUpdate, which drives the simulation.
VisualEffect::VisualEffect() : Renderer(true) {
    SetSharedMaterial(DefaultEffectMaterial());
    SetShadowCastingMode(ShadowCastingMode::Off);
}

// Declare keeps ids unique, so the first id match settles it: a different type means null, which
// makes setters do nothing and getters return their default.
VisualEffect::Parameter* VisualEffect::Find(int id, VfxParameterType type) {
    for (Parameter& p : m_Parameters)
        if (p.id == id) return p.type == type ? &p : nullptr;
    return nullptr;
}

const VisualEffect::Parameter* VisualEffect::Find(int id, VfxParameterType type) const {
    return const_cast<VisualEffect*>(this)->Find(id, type);
}

void VisualEffect::Declare(std::string_view name, VfxParameterType type, const Vector4& value, const Gradient* gradient) {
    const int id = Shader::PropertyToID(name);
    auto it = std::find_if(m_Parameters.begin(), m_Parameters.end(), [id](const Parameter& p) { return p.id == id; });
    // Declaring a name again reuses its entry and resets type, value and gradient together.
    Parameter& p = it != m_Parameters.end() ? *it : m_Parameters.emplace_back();
    p.id = id;
    p.type = type;
    p.value = value;
    p.gradient = gradient ? *gradient : Gradient();
}

void VisualEffect::DeclareFloat(std::string_view name, float value) {
    Declare(name, VfxParameterType::Float, {value, 0, 0, 0}, nullptr);
}
void VisualEffect::DeclareVector3(std::string_view name, const Vector3& value) {
    Declare(name, VfxParameterType::Vector3, Vector4(value), nullptr);
}
void VisualEffect::DeclareVector4(std::string_view name, const Vector4& value) {
    Declare(name, VfxParameterType::Vector4, value, nullptr);
}
void VisualEffect::DeclareGradient(std::string_view name, const Gradient& value) {
    Declare(name, VfxParameterType::Gradient, {}, &value);
}

void VisualEffect::SetFloat(int id, float value) {
    if (Parameter* p = Find(id, VfxParameterType::Float)) p->value = {value, 0, 0, 0};
}
void VisualEffect::SetVector3(int id, const Vector3& value) {
    if (Parameter* p = Find(id, VfxParameterType::Vector3)) p->value = Vector4(value);
}
void VisualEffect::SetVector4(int id, const Vector4& value) {
    if (Parameter* p = Find(id, VfxParameterType::Vector4)) p->value = value;
}
void VisualEffect::SetGradient(int id, const Gradient& value) {
    if (Parameter* p = Find(id, VfxParameterType::Gradient)) p->gradient = value;
}
float VisualEffect::GetFloat(int id) const {
    const Parameter* p = Find(id, VfxParameterType::Float);
    return p ? p->value.x : 0.0f;
}
Vector3 VisualEffect::GetVector3(int id) const {
    const Parameter* p = Find(id, VfxParameterType::Vector3);
    return p ? static_cast<Vector3>(p->value) : Vector3::zero;
}
Vector4 VisualEffect::GetVector4(int id) const {
    const Parameter* p = Find(id, VfxParameterType::Vector4);
    return p ? p->value : Vector4::zero;
}
const Gradient& VisualEffect::GetGradient(int id) const {
    const Parameter* p = Find(id, VfxParameterType::Gradient);
    return p ? p->gradient : WhiteGradient();
}

void VisualEffect::Play() {
    // Seeds only when starting, so a repeated Play() keeps the running sequence. Setting the low
    // bit avoids zero, a state xorshift can never leave.
    if (!m_Playing) m_Rng = Random::NextUInt() | 1u;
    m_Playing = true;
}

// Live particles keep ageing until they expire; only spawning ends.
void VisualEffect::Stop() { m_Playing = false; }

void VisualEffect::Reinit() {
    m_Playing = false;
    m_SpawnCarry = 0;
    m_Particles.clear();
}

void VisualEffect::OnRendererEnable() {
    if (m_PlayOnAwake) Play();
}

float VisualEffect::NextFloat() {
    // xorshift32: the look needs variety, not quality.
    m_Rng ^= m_Rng << 13;
    m_Rng ^= m_Rng >> 17;
    m_Rng ^= m_Rng << 5;
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result lies in [0, 1) and
    // never rounds up to 1.
    return static_cast<float>(m_Rng >> 8) * (1.0f / 16777216.0f);
}

void VisualEffect::Simulate(float dt) {
    dt = std::max(dt, 0.0f);
    const Gradient& gradient = GetGradient(Shader::PropertyToID(m_Look.colorGradient));
    const int tintId = Shader::PropertyToID(m_Look.tint);
    // GetVector4 returns zero for an undeclared id, which would blacken and hide every particle,
    // so a missing tint becomes one.
    const Vector4 tintValue = HasVector4(tintId) ? GetVector4(tintId) : Vector4::one;
    const Color tint{tintValue.x, tintValue.y, tintValue.z, tintValue.w};
    for (std::size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) {
            // Fills the gap with the last particle instead of shifting the rest. The index stays
            // put because the moved particle has not been stepped yet; particle order is not kept.
            p = m_Particles.back();
            m_Particles.pop_back();
            continue;
        }
        p.velocity += m_Look.gravity * dt;
        p.position += p.velocity * dt;
        p.color = gradient.Evaluate(p.normalizedAge()) * tint;
        ++i;
    }
    if (!m_Playing) return;
    // The fraction carries over between frames: at rate 50 and dt 0.016 it reaches 0.8, then 1.6,
    // which spawns one particle and leaves 0.6.
    m_SpawnCarry += std::max(m_Look.spawnRate, 0.0f) * dt;
    const Vector3 origin = transform().position();
    while (m_SpawnCarry >= 1.0f) {
        m_SpawnCarry -= 1.0f;
        // The carry is already spent here, so spawns due while the effect is full are dropped
        // rather than released later in a burst.
        if (static_cast<int>(m_Particles.size()) >= m_Look.maxParticles) continue;
        // A uniform height z and a uniform angle give directions spread evenly over the sphere;
        // ring is the circle's radius at that height, 0.8 for z = 0.6.
        const float z = NextFloat() * 2.0f - 1.0f;
        const float a = NextFloat() * 2.0f * Mathf::PI;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vector3 dir{ring * PortableMath::Cos(a), ring * PortableMath::Sin(a), z};
        Particle p;
        // The cube root spreads points evenly through the ball's volume: a sample of 0.125 lands
        // at half the radius, which encloses one eighth of the volume. Positions are in world
        // space, so particles do not follow the object afterwards.
        p.position = origin + dir * (m_Look.radius * PortableMath::Cbrt(NextFloat()));
        p.velocity = dir * m_Look.speed;
        // The floor keeps a zero or negative lifetime setting from creating particles that have
        // already expired.
        p.startLifetime = p.remainingLifetime = std::max(m_Look.lifetime, 1e-4f);
        p.startSize = p.size = m_Look.size;
        p.startColor = p.color = gradient.Evaluate(0) * tint;
        m_Particles.push_back(p);
    }
}

void VisualEffect::RenderPhaseUpdate(float deltaTime) { Simulate(deltaTime); }

Bounds VisualEffect::bounds() const {
    // Starting from the object's position gives an effect without particles a valid box too.
    Bounds b(transform().position(), Vector3::zero);
    for (const Particle& p : m_Particles) b.Encapsulate(p.position);
    b.Expand(m_Look.size);
    return b;
}

void VisualEffect::CollectDraws(DrawList& list, const RenderView& view) const {
    if (m_Particles.empty()) return;
    const auto& material = sharedMaterial();
    if (!Material::IsAlive(material)) return;
    DrawCommand c;
    c.kind = DrawKind::VisualEffect;
    c.renderer = this;
    // The command holds plain pointers to the material, the block and this renderer, so they must
    // outlive its use in the list.
    c.material = material.get();
    c.propertyBlock = EffectivePropertyBlock(0);
    c.renderQueue = material->renderQueue();
    c.sortingOrder = sortingOrder();
    // Depth is measured along the view direction to the centre of the box, so the whole effect
    // sorts as one item.
    c.viewDepth = Vector3::Dot(bounds().center - view.position, view.forward);
    list.Add(c);
}

} // namespace engine
