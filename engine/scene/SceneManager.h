#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

class Scene;
class SceneObject;

// Scenes are registered by name with a builder; a load takes effect at the end of the
// frame and destroys every object that is not kept alive across loads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);
    static void LoadScene(std::string_view name);
    static Scene& GetActiveScene();
    static void DontDestroyOnLoad(SceneObject& object);

    // First active component of type T among the loaded scenes, in creation order.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        return World::Get().FindObjectOfType<T>(includeInactive);
    }
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Get().FindObjectOfType<T>(includeInactive);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (Component* c : m_Components) {
        if (c->IsDestroying()) continue;
        if (!includeInactive && !c->sceneObject().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

void Destroy(SceneObject& object);
void Destroy(Component& component);
void DontDestroyOnLoad(SceneObject& object);

} // namespace engine
