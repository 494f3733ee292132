#pragma once
// The state behind scenes, lifecycles and the frame loop.
//
// Lists tolerate changes while they are walked: new behaviours are appended and only
// take part from the next pass; destroyed objects are queued and freed at one point,
// the end of the frame, after which their entries are dropped from every list.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class Behaviour;
class Component;
class Scene;
class SceneObject;
class Transform;

class World {
public:
    static World& Get();

    // Destroys everything at once and forgets registered scenes; tests start from here.
    void Reset();

    Scene& ActiveScene();
    Scene& PersistentScene();

    // Object creation and lifecycle.
    SceneObject& CreateObject(std::string name, Transform* parent);
    void OnAttached(Component& component);
    void OnActiveChanged(SceneObject& object, bool nowActive);
    void OnEnabledChanged(Behaviour& behaviour);
    void OnReparented(SceneObject& object);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void MoveToPersistent(SceneObject& object);

    // Template builds: behaviours created inside wake when the outermost build ends,
    // so that the builder can wire fields before Awake reads them.
    void BeginBuild() { ++m_BuildDepth; }
    void EndBuild();
    bool Building() const { return m_BuildDepth > 0; }

    // Scenes.
    void RegisterScene(std::string name, std::function<void(Scene&)> builder);
    bool HasScene(const std::string& name) const { return m_SceneBuilders.count(name) > 0; }
    void RequestLoad(std::string name);
    void LoadNow(const std::string& name);
    bool LoadPending() const { return !m_PendingLoad.empty(); }

    // Routines.
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopRoutines(const Behaviour& owner);
    bool RoutineRunning(std::uint64_t id) const;

    // Frame phases, in the order the frame loop calls them.
    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();
    void EndOfFrame();

    // The per-frame loops walk only behaviours that take part: started, enabled on an
    // active object, not being destroyed, and not known to do nothing in that phase.
    enum Phase : int { kFixedUpdatePhase = 0, kUpdatePhase = 1, kLateUpdatePhase = 2 };
    void OnEmptyPhase(Behaviour& behaviour, Phase phase);

    template <class T> T* FindObjectOfType(bool includeInactive) const;

    // Behaviours in creation order (entries may be null mid-frame).
    const std::vector<Behaviour*>& Behaviours() const { return m_Behaviours; }

private:
    World();
    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b, bool objectDeactivated);
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out);
    void FlushDestroyQueue();
    void FreeObjects(std::vector<SceneObject*>& objects);
    void DropFreed();
    void UnloadNonPersistent();
    void RefreshPhases(Behaviour& b);
    template <class Call> void RunPhase(Phase phase, Call call);

    // Behaviours taking part in one loop, in creation order. `version` moves on every change
    // so that a loop can tell that its list changed under a callback. A behaviour that drops
    // out keeps its entry, resting, so that coming back (pooled objects do every few frames)
    // costs no shift of the whole list. Resting entries are swept out in one pass once they
    // are many, and those of behaviours about to be freed before they are.
    struct PhaseList {
        std::vector<Behaviour*> items;
        std::uint64_t version = 0;
        std::size_t resting = 0;
    };
    // Drops resting entries from a loop's list: those of behaviours being destroyed, or all.
    void SweepPhase(int phase, bool allResting);
    void SweepDoomedFromPhases();
    PhaseList m_Phases[3];
    std::uint64_t m_NextOrder = 0;

    std::vector<std::unique_ptr<Scene>> m_Scenes; // [0] keeps objects alive across loads
    Scene* m_Active = nullptr;
    std::vector<Component*> m_Components;
    std::vector<Behaviour*> m_Behaviours;
    std::vector<Behaviour*> m_StartQueue;
    std::vector<Behaviour*> m_StartRunning;
    std::vector<SceneObject*> m_ActiveChangeStack;
    std::vector<Behaviour*> m_ActiveChangeBehaviours;
    std::vector<Behaviour*> m_PendingAwake;
    std::vector<ObjectId> m_DestroyQueue;
    std::unordered_set<const void*> m_Freed;
    int m_BuildDepth = 0;
    std::map<std::string, std::function<void(Scene&)>, std::less<>> m_SceneBuilders;
    std::string m_PendingLoad;
    std::vector<std::unique_ptr<detail::RoutineRoot>> m_Routines;
    std::uint64_t m_NextRoutineId = 0;
};

} // namespace engine
