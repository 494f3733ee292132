#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;

// Something attached to a scene object. The scene object owns its components.
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& sceneObject() const { return *m_SceneObject; }
    Transform& transform() const { return *m_Transform; }
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Scheduled for the end of the frame, or already gone.
    bool IsDestroying() const { return m_Destroying; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class World;
    SceneObject* m_SceneObject = nullptr;
    Transform* m_Transform = nullptr; // the object's, kept here: asked for all through every frame
    bool m_Destroying = false;
};

} // namespace engine
