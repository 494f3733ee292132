/*
 * Holds two process-wide tables, one from shader names to shared Shader objects and one from
 * property names to integer ids, both built on first use and filled as names are asked for. Ids
 * are handed out in sequence and double as indexes into the list of names, so lookup works in both
 * directions. Entries are not removed, which is what keeps an id or a found shader the same for
 * the whole run.
 */
#include "engine/render/Shader.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
// Ids live for the process, not for one engine reset: game code keeps them in statics.
struct PropertyRegistry {
    std::map<std::string, int, std::less<>> ids;
    std::vector<const std::string*> names{nullptr}; // index = id; id 0 is never handed out
    std::unordered_map<int, int> scaleOffsetIds;
};
PropertyRegistry& Properties() {
    static PropertyRegistry registry;
    return registry;
}
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Shaders() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    return shaders;
}
bool LooksTransparent(std::string_view name) {
    // The match is case-sensitive and may fall anywhere in the name: "Sprites/Default" contains
    // "Sprite" and so starts in queue 3000.
    for (std::string_view word : {"Transparent", "Particle", "Sprite", "Text"})
        if (name.find(word) != std::string_view::npos) return true;
    return false;
}
} // namespace

Shader::Shader(std::string name, int renderQueue) : m_Name(std::move(name)), m_RenderQueue(renderQueue) {}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& shaders = Shaders();
    // All callers share one object per name, so a queue changed with SetRenderQueue shows up in
    // later finds too.
    if (auto it = shaders.find(name); it != shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>(std::string(name),
                                           LooksTransparent(name) ? RenderQueue::Transparent : RenderQueue::Geometry);
    shaders.emplace(std::string(name), shader);
    return shader;
}

int Shader::PropertyToID(std::string_view name) {
    auto& registry = Properties();
    if (auto it = registry.ids.find(name); it != registry.ids.end()) return it->second;
    // The list starts with one null entry, so the first name gets id 1.
    const int id = static_cast<int>(registry.names.size());
    auto [it, inserted] = registry.ids.emplace(std::string(name), id);
    // Map nodes do not move when others are added, so the address of the key stays good as the map
    // grows.
    registry.names.push_back(&it->first);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string empty;
    const auto& names = Properties().names;
    if (id <= 0 || id >= static_cast<int>(names.size())) return empty;
    return *names[static_cast<std::size_t>(id)];
}

int Shader::TextureScaleOffsetID(int textureId) {
    auto& cache = Properties().scaleOffsetIds;
    // The cache saves building the joined string on repeat calls.
    if (auto it = cache.find(textureId); it != cache.end()) return it->second;
    const int id = PropertyToID(PropertyName(textureId) + "_ST");
    cache.emplace(textureId, id);
    return id;
}

int ShaderIds::BaseColor() {
    static const int id = Shader::PropertyToID("_BaseColor");
    return id;
}
int ShaderIds::BaseMap() {
    static const int id = Shader::PropertyToID("_BaseMap");
    return id;
}
int ShaderIds::BaseMapST() {
    static const int id = Shader::PropertyToID("_BaseMap_ST");
    return id;
}

} // namespace engine
