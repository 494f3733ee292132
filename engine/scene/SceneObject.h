#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Transform.h"

namespace engine {

class Behaviour;
class Scene;

// A named node of the scene tree. Owns its components; its transform is always the first.
class SceneObject : public Object {
public:
    // A new object in the active scene (or in the parent's scene), awake at once unless
    // a template is being built, in which case its behaviours wake when the build ends.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);

    ~SceneObject() override;

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }
    Scene* scene() const { return m_Scene; }
    int layer = 0;
    std::string tag;

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);
    bool IsDestroying() const { return m_Destroying; }

    template <class T, class... A> T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : m_Components)
            if (auto* t = As<T>(c.get()); t && !c->IsDestroying()) return t;
        if constexpr (std::is_base_of_v<T, Transform>) return const_cast<Transform*>(&m_Transform);
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_Components)
            if (auto* t = As<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    template <class T> static T* As(Component* c) { return ComponentCast<T>(c); }
    // Depth first, this object first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (int i = 0; i < m_Transform.childCount(); ++i)
            if (T* t = m_Transform.GetChild(i)->sceneObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents<T>(out);
        for (int i = 0; i < m_Transform.childCount(); ++i)
            m_Transform.GetChild(i)->sceneObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &m_Transform; t; t = t->parent())
            if (T* c = t->sceneObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }
    // The behaviours among the components, in the same order.
    const std::vector<Behaviour*>& behaviours() const { return m_BehaviourComponents; }

private:
    friend class World;
    friend class Scene;
    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    friend class Transform;
    // Brings the cached effective state of this subtree in line with its parent's.
    void RefreshActiveInHierarchy();

    std::string m_Name;
    bool m_ActiveSelf = true;
    // Own flag and every ancestor's, kept up to date on SetActive and on reparenting: the
    // frame's loops ask it of every pooled object, and walking the chain each time added up.
    bool m_ActiveInHierarchy = true;
    bool m_Destroying = false;
    Scene* m_Scene = nullptr;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    // Contact delivery and activation changes walk only these: reading every component of
    // an object to ask whether it is a behaviour missed the cache on each one.
    std::vector<Behaviour*> m_BehaviourComponents;
};

template <class T> T* Component::GetComponent() const {
    return m_SceneObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_SceneObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return m_SceneObject->GetComponentInParent<T>();
}

} // namespace engine
