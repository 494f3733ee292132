#pragma once
// Shaders are named; the backend picks its program by that name. Shader properties are
// addressed by integer ids that stay the same for a name for the whole run, so game code
// looks them up once and keeps them in constants.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Render queue ranges, as content expects them: below kAlphaTestEnd draws opaque.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int GeometryLast = 2500; // the last opaque queue
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

class Shader {
public:
    explicit Shader(std::string name, int renderQueue = RenderQueue::Geometry);

    const std::string& name() const { return m_Name; }
    int renderQueue() const { return m_RenderQueue; }
    void SetRenderQueue(int queue) { m_RenderQueue = queue; }

    // The shader of that name, made on first request. Names with "Transparent", "Particle",
    // "Sprite" or "Text" in them start in the transparent queue, others in the geometry queue.
    static std::shared_ptr<Shader> Find(std::string_view name);

    // Never 0, never reused for another name, unaffected by engine resets.
    static int PropertyToID(std::string_view name);
    // The name behind an id; empty for an id PropertyToID never gave.
    static const std::string& PropertyName(int id);
    // The id of the texture's combined tiling-and-offset vector, name + "_ST".
    static int TextureScaleOffsetID(int textureId);

private:
    std::string m_Name;
    int m_RenderQueue;
};

// Property ids the engine itself uses.
struct ShaderIds {
    static int BaseColor();   // "_BaseColor": the main tint
    static int BaseMap();     // "_BaseMap": the main texture
    static int BaseMapST();   // "_BaseMap_ST"
};

} // namespace engine
