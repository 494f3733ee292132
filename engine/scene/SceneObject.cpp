#include "engine/scene/SceneObject.h"

#include "engine/scene/World.h"

namespace engine {

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

SceneObject::SceneObject(std::string name) : m_Name(std::move(name)) { m_Transform.m_SceneObject = this; }

SceneObject::~SceneObject() {
    // Components go before the transform they may point at.
    m_Components.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &m_Transform; t; t = t->parent())
        if (!t->sceneObject().m_ActiveSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    const bool before = activeInHierarchy();
    m_ActiveSelf = active;
    const bool after = activeInHierarchy();
    if (before != after) World::Get().OnActiveChanged(*this, after);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_SceneObject = this;
    m_Components.push_back(std::move(component));
    World::Get().OnAttached(c);
}

} // namespace engine
