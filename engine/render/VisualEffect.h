#pragma once
// A stand-in for a GPU effect graph: content declares named, typed parameters the effect
// exposes, game code reads and writes them by property id (Shader::PropertyToID of the name).
// Its look is a simple emitter: particles spawn at `spawnRate` inside a sphere of `radius`,
// fly outwards at `speed`, and are coloured by the gradient parameter named by the look's
// colour gradient (over their age) times its tint vector parameter, when those exist.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class VfxParameterType { Float, Vector3, Vector4, Gradient };

class VisualEffect : public Renderer {
public:
    struct Look {
        float spawnRate = 20; // particles per second
        float lifetime = 1;
        float speed = 1;
        float size = 0.2f;
        float radius = 0.5f;
        Vector3 gravity;
        int maxParticles = 500;
        std::string colorGradient = "Gradient"; // name of a gradient parameter
        std::string tint = "Color";             // name of a vector4 parameter
    };

    VisualEffect();

    // Declaring again replaces the type and value.
    void DeclareFloat(std::string_view name, float value);
    void DeclareVector3(std::string_view name, const Vector3& value);
    void DeclareVector4(std::string_view name, const Vector4& value);
    void DeclareGradient(std::string_view name, const Gradient& value);

    bool HasFloat(int id) const { return Find(id, VfxParameterType::Float) != nullptr; }
    bool HasVector3(int id) const { return Find(id, VfxParameterType::Vector3) != nullptr; }
    bool HasVector4(int id) const { return Find(id, VfxParameterType::Vector4) != nullptr; }
    bool HasGradient(int id) const { return Find(id, VfxParameterType::Gradient) != nullptr; }
    // Setters of an undeclared (or differently typed) parameter change nothing.
    void SetFloat(int id, float value);
    void SetVector3(int id, const Vector3& value);
    void SetVector4(int id, const Vector4& value);
    void SetGradient(int id, const Gradient& value);
    float GetFloat(int id) const;
    Vector3 GetVector3(int id) const;
    Vector4 GetVector4(int id) const;
    // White when undeclared.
    const Gradient& GetGradient(int id) const;

    Look& look() { return m_Look; }
    const Look& look() const { return m_Look; }
    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool on) { m_PlayOnAwake = on; }

    // Starts spawning; Stop only stops spawning, living particles finish.
    void Play();
    void Stop();
    // Removes every particle and stops.
    void Reinit();
    bool isPlaying() const { return m_Playing; }
    int aliveParticleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& particles() const { return m_Particles; } // world space

    void Simulate(float dt);

    Bounds bounds() const override;
    void CollectDraws(DrawList& list, const RenderView& view) const override;
    void OnRendererEnable() override;

protected:
    void RenderPhaseUpdate(float deltaTime) override;

private:
    struct Parameter {
        int id = 0;
        VfxParameterType type = VfxParameterType::Float;
        Vector4 value;
        Gradient gradient;
    };
    Parameter* Find(int id, VfxParameterType type);
    const Parameter* Find(int id, VfxParameterType type) const;
    void Declare(std::string_view name, VfxParameterType type, const Vector4& value,
                 const Gradient* gradient);
    float NextFloat();

    std::vector<Parameter> m_Parameters;
    Look m_Look;
    bool m_PlayOnAwake = true;
    bool m_Playing = false;
    float m_SpawnCarry = 0;
    std::vector<Particle> m_Particles;
    std::uint32_t m_Rng = 1;
};

} // namespace engine
