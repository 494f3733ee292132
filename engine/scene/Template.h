#pragma once
// An object template: a named builder that makes a fresh scene object tree, wires its
// fields and returns its root component. Copies share the builder.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

template <class T>
class Template {
public:
    using Builder = std::function<T&(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder)
        : m_Name(std::move(name)), m_Builder(std::make_shared<Builder>(std::move(builder))) {}
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Template(const Template<U>& derived) : m_Name(derived.name()) {
        if (derived) {
            m_Builder = std::make_shared<Builder>([derived](SceneObject& root) -> T& { return derived.BuildInto(root); });
        }
    }

    const std::string& name() const { return m_Name; }
    explicit operator bool() const { return m_Builder && *m_Builder; }

    // Builds under `root`, which the caller has created; used by Instantiate.
    T& BuildInto(SceneObject& root) const { return (*m_Builder)(root); }

private:
    std::string m_Name;
    std::shared_ptr<Builder> m_Builder;
};

// Makes an instance of the template, placed locally under `parent` (or at the root).
// Its behaviours wake once the whole tree is built. Null for an empty template.
template <class T>
T* Instantiate(const Template<T>& tmpl, Transform* parent = nullptr) {
    if (!tmpl) {
        Log::Error("Instantiate: the template is empty");
        return nullptr;
    }
    World& world = World::Get();
    world.BeginBuild();
    SceneObject& root = SceneObject::Create(tmpl.name(), parent);
    T* result = &tmpl.BuildInto(root);
    world.EndBuild();
    return result;
}

template <class T>
T* Instantiate(const Template<T>& tmpl, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    if (!tmpl) {
        Log::Error("Instantiate: the template is empty");
        return nullptr;
    }
    World& world = World::Get();
    world.BeginBuild();
    SceneObject& root = SceneObject::Create(tmpl.name(), parent);
    T* result = &tmpl.BuildInto(root);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    world.EndBuild();
    return result;
}

} // namespace engine
