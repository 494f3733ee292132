#pragma once
// Small conveniences on components that the game calls in many places.
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace convoy {

class ComponentExtension {
public:
    static void SetSceneObjectActive(engine::Component& component, bool isActive) {
        component.sceneObject().SetActive(isActive);
    }

    // A new T on the scene object that carries `component`.
    template <class T, class... Args>
    static T& AddComponent(engine::Component& component, Args&&... args) {
        return component.sceneObject().AddComponent<T>(std::forward<Args>(args)...);
    }
};

} // namespace convoy
