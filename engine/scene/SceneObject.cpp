/*
 * Keeps a scene object's components and cached active state in step with the World, which is told
 * of attached components and activation changes. An object is active when its own flag and its
 * parent's effective state are both set; RefreshActiveInHierarchy pushes that result down the
 * tree.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

SceneObject::SceneObject(std::string name) : m_Name(std::move(name)) {
    // The embedded transform isn't kept in m_Components, so its back pointers are set here rather
    // than by Attach.
    m_Transform.m_SceneObject = this;
    m_Transform.m_Transform = &m_Transform;
}

SceneObject::~SceneObject() {
    // Components go before the transform they may point at.
    m_Components.clear();
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_Transform.parent();
    const bool now = m_ActiveSelf && (!parent || parent->sceneObject().m_ActiveInHierarchy);
    if (now == m_ActiveInHierarchy) return; // the subtree below already agrees
    m_ActiveInHierarchy = now;
    for (int i = 0; i < m_Transform.childCount(); ++i)
        m_Transform.GetChild(i)->sceneObject().RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    const bool before = m_ActiveInHierarchy;
    m_ActiveSelf = active;
    // The whole subtree reads its new state before any callback runs.
    RefreshActiveInHierarchy();
    const bool after = m_ActiveInHierarchy;
    // Under an inactive parent the flag changes but the effective state stays false, so nothing is
    // reported.
    if (before != after) World::Get().OnActiveChanged(*this, after);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_SceneObject = this;
    c.m_Transform = &m_Transform;
    m_Components.push_back(std::move(component));
    if (auto* b = ComponentCast<Behaviour>(&c)) m_BehaviourComponents.push_back(b);
    // Comes last, when the back pointers are set and the lists already hold the component.
    World::Get().OnAttached(c);
}

} // namespace engine
