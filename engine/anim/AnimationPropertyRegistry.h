#pragma once
// Float properties that clips may animate by name, beyond the transform channels. A room
// registers its components' setters once (for example "CanvasGroup.alpha"); a clip curve
// bound to that name finds the component on the target object through the setter.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

class AnimationPropertyRegistry {
public:
    // Writes the value; false when the object has nothing to write to.
    using Setter = std::function<bool(SceneObject&, float)>;
    // Reads the value a blend falls back to; empty when the object has nothing to read.
    using Getter = std::function<std::optional<float>(const SceneObject&)>;

    struct Entry {
        std::string name;
        Setter setter;
        Getter getter;
    };

    // Registering a name again replaces its entry.
    static void Register(std::string name, Setter setter, Getter getter = {});
    // The common case: a float setter and getter of a component type T.
    template <class T>
    static void RegisterComponent(std::string name, void (T::*set)(float), float (T::*get)() const = nullptr);

    static const Entry* Find(std::string_view name);
    static bool Unregister(std::string_view name);
};

} // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

template <class T>
void AnimationPropertyRegistry::RegisterComponent(std::string name, void (T::*set)(float), float (T::*get)() const) {
    Getter getter;
    if (get) {
        getter = [get](const SceneObject& o) -> std::optional<float> {
            if (T* c = o.GetComponent<T>()) return (c->*get)();
            return std::nullopt;
        };
    }
    Register(
        std::move(name),
        [set](SceneObject& o, float v) {
            T* c = o.GetComponent<T>();
            if (!c) return false;
            (c->*set)(v);
            return true;
        },
        std::move(getter));
}

} // namespace engine
