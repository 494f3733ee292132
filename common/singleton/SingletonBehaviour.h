#pragma once
// Base of every behaviour that lives once in the scene. The first copy created wins;
// a later copy (for example the one in a reloaded scene while the first was kept alive
// across loads) destroys its own scene object.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"

namespace convoy {

template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    // The registered instance; when none is registered (or it is gone) the scene is
    // searched once more. May be null: every caller must cope with that.
    static T* Instance() {
        if (!instance) instance = engine::FindObjectOfType<T>();
        return instance.Get();
    }

    bool CheckInstance() {
        if (!instance) {
            instance = static_cast<T*>(this);
            return true;
        }
        if (Instance() != static_cast<T*>(this)) {
            engine::Log::Info("dest " + sceneObject().name());
            engine::Destroy(sceneObject());
            return false;
        }
        return true;
    }

    void DontDestroyCheck() {
        if (m_IsDontDestory) engine::DontDestroyOnLoad(sceneObject());
    }

    void Awake() override {
        CheckInstance();
        DontDestroyCheck();
    }

    void SetDontDestroy(bool value) { m_IsDontDestory = value; }

protected:
    bool m_IsDontDestory = false;

private:
    static inline engine::Ref<T> instance;
};

} // namespace convoy
