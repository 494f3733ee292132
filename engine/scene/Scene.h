#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: it owns its scene objects, in creation order.
class Scene {
public:
    explicit Scene(std::string name, bool persistent = false) : m_Name(std::move(name)), m_Persistent(persistent) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }
    // The scene of objects kept alive across loads.
    bool persistent() const { return m_Persistent; }
    std::size_t objectCount() const { return m_Objects.size(); }
    // Root objects (no parent), in creation order.
    void GetRootObjects(std::vector<SceneObject*>& out) const;

private:
    friend class World;
    std::string m_Name;
    bool m_Persistent;
    std::vector<std::unique_ptr<SceneObject>> m_Objects;
};

} // namespace engine
