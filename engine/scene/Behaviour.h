#pragma once
// A component with a lifecycle. The frame loop calls, in order: Awake (once, when first
// active), OnEnable, Start (once, before the first Update), FixedUpdate per fixed step,
// Update, LateUpdate, OnDisable, OnDestroy.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const {
        return m_Enabled && !IsDestroying() && sceneObject().activeInHierarchy();
    }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults tell the world that this behaviour has nothing to do in that phase, and
    // the loops leave it out from then on; an override must not call them.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics contacts, delivered to the behaviours of both objects.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    // A particle system on this object stopped and all its particles are gone.
    virtual void OnParticleSystemStopped() {}

    bool HasAwoken() const { return m_Awoken; }
    bool HasStarted() const { return m_Started; }

private:
    friend class World;
    friend class SceneObject;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_OnEnableCalled = false;   // OnEnable ran and OnDisable has not yet balanced it
    std::uint8_t m_InPhases = 0;     // bit per phase: taking part in that loop
    std::uint8_t m_ListedPhases = 0; // bit per phase: has an entry in the world's list for it
    std::uint8_t m_NoPhases = 0;     // bit per phase: runs the empty default there
    std::uint64_t m_Order = 0;       // creation order, which the loops follow
};

} // namespace engine
