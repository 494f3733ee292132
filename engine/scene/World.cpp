/*
 * Owns the scenes and drives each behaviour from creation to release. Attaching, activating and
 * building templates lead through Activate, which wakes and enables a behaviour and queues its
 * Start; only after Start does RefreshPhases enter it in the sorted lists that RunPhase walks.
 * Destroy merely marks and queues: FlushDestroyQueue later runs the last callbacks, frees the
 * memory and purges the freed addresses from the shared lists. Scene loads also wait for
 * EndOfFrame, after that flush. Coroutine routines sit in m_Routines and are resumed once their
 * wait is over.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
constexpr const char* kUntitledSceneName = "Untitled";
} // namespace

World& World::Get() {
    // Never destroyed: freeing scene objects during static destruction would run their
    // destructors against registries (object ids, physics, UI, animation) that may already
    // be gone. A process that ends without Reset leaves the memory to the system.
    static World* world = new World;
    return *world;
}

World::World() {
    // The persistent scene must come first: PersistentScene returns the front entry and
    // UnloadNonPersistent keeps only that one.
    m_Scenes.push_back(std::make_unique<Scene>(kPersistentSceneName, true));
    m_Scenes.push_back(std::make_unique<Scene>(kUntitledSceneName));
    m_Active = m_Scenes.back().get();
}

Scene& World::ActiveScene() {
    return *m_Active;
}
Scene& World::PersistentScene() {
    return *m_Scenes.front();
}

void World::Reset() {
    // Tear down every scene, the persistent one included, with the usual callbacks.
    m_PendingLoad.clear();
    std::vector<SceneObject*> all;
    for (auto& scene : m_Scenes)
        for (auto& o : scene->m_Objects)
            all.push_back(o.get());
    // Runs before the lists below are cleared, because OnDisable and OnDestroy may still add
    // entries to them.
    FreeObjects(all);
    m_Scenes.clear();
    m_Scenes.push_back(std::make_unique<Scene>(kPersistentSceneName, true));
    m_Scenes.push_back(std::make_unique<Scene>(kUntitledSceneName));
    m_Active = m_Scenes.back().get();
    // Dropping the roots destroys their coroutine frames. m_NextRoutineId isn't set back, so a
    // handle kept from before the reset can't match a routine started later.
    m_Routines.clear();
    m_Components.clear();
    m_Behaviours.clear();
    for (PhaseList& list : m_Phases) {
        list.items.clear();
        list.resting = 0;
        ++list.version;
    }
    m_StartQueue.clear();
    m_PendingAwake.clear();
    m_DestroyQueue.clear();
    m_Freed.clear();
    m_BuildDepth = 0;
    m_SceneBuilders.clear();
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    // A child starts in its parent's scene, so SetParent below leaves nothing to move between
    // scenes. Without a parent the object joins the active scene.
    Scene* scene = parent ? parent->sceneObject().scene() : m_Active;
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject& object = *owned;
    object.m_Scene = scene;
    scene->m_Objects.push_back(std::move(owned));
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

void World::OnAttached(Component& component) {
    m_Components.push_back(&component);
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    // Creation order is unique and only grows. The phase lists are sorted by it, and RunPhase uses
    // it to find its place again and to leave out newcomers.
    b->m_Order = m_NextOrder++;
    m_Behaviours.push_back(b);
    if (m_BuildDepth > 0) {
        // Outside a build, Awake and OnEnable run inside this very call. A behaviour on an
        // inactive object gets neither until OnActiveChanged reaches it.
        m_PendingAwake.push_back(b);
    } else if (component.sceneObject().activeInHierarchy()) {
        Activate(*b);
    }
}

void World::EndBuild() {
    // Only the outermost build wakes anything: with two builds open, the first EndBuild takes the
    // depth from 2 to 1 and returns.
    if (--m_BuildDepth > 0) return;
    // Awake may build templates of its own; those join the end of this list.
    for (std::size_t i = 0; i < m_PendingAwake.size(); ++i) {
        // An Awake that builds a template runs a nested EndBuild, which walks this list from the
        // start and clears it. Activate doesn't repeat Awake or OnEnable for entries already
        // handled, and the outer loop then ends because the list is empty.
        Behaviour* b = m_PendingAwake[i];
        if (b->IsDestroying() || !b->sceneObject().activeInHierarchy()) continue;
        Activate(*b);
    }
    m_PendingAwake.clear();
}

// Callers check that the object is active. Awake runs once in a lifetime, even for a behaviour
// that is disabled; OnEnable runs on each change to enabled and active, paired with OnDisable
// through m_OnEnableCalled.
void World::Activate(Behaviour& b) {
    if (b.IsDestroying()) return;
    if (!b.m_Awoken) {
        // Set before the call, so that an Awake which toggles its own object doesn't get called
        // again.
        b.m_Awoken = true;
        b.Awake();
    }
    // Everything is tested again here because Awake may have disabled the behaviour, deactivated
    // its object or destroyed it.
    if (b.m_Enabled && !b.m_OnEnableCalled && !b.IsDestroying() && b.sceneObject().activeInHierarchy()) {
        b.m_OnEnableCalled = true;
        RefreshPhases(b);
        b.OnEnable();
        // m_StartQueued prevents a second entry when a behaviour is switched off and on before its
        // Start has run.
        if (!b.m_Started && !b.m_StartQueued) {
            b.m_StartQueued = true;
            m_StartQueue.push_back(&b);
        }
    }
}

void World::Deactivate(Behaviour& b, bool objectDeactivated) {
    if (b.m_OnEnableCalled) {
        // Cleared before OnDisable, so that a nested deactivation finds nothing left to do, and
        // before RefreshPhases, which reads it to take the behaviour out of the loops.
        b.m_OnEnableCalled = false;
        RefreshPhases(b);
        b.OnDisable();
    }
    // Routines stop with their object, not with their behaviour being disabled.
    if (objectDeactivated) StopRoutines(b);
}

// Lists parents before their children, inactive objects included. The result is a snapshot of
// pointers, so callers can move or free objects without disturbing a walk over the hierarchy.
void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectSubtree(t.GetChild(i)->sceneObject(), out);
}

void World::OnActiveChanged(SceneObject& object, bool nowActive) {
    if (m_BuildDepth > 0) return; // the build's end wakes what is active then
    // Pooled objects toggle on every use, so the walk reuses member buffers. Callbacks may
    // toggle objects again: a nested call appends its behaviours after this call's own range
    // and trims back to where it began.
    const std::size_t begin = m_ActiveChangeBehaviours.size();
    // Only the part of the subtree whose effective state follows this object changes.
    m_ActiveChangeStack.clear();
    m_ActiveChangeStack.push_back(&object);
    while (!m_ActiveChangeStack.empty()) {
        SceneObject* o = m_ActiveChangeStack.back();
        m_ActiveChangeStack.pop_back();
        // A child switched off by itself was inactive before and stays so, and with it everything
        // beneath it.
        if (o != &object && !o->activeSelf()) continue;
        m_ActiveChangeBehaviours.insert(m_ActiveChangeBehaviours.end(), o->m_BehaviourComponents.begin(),
                                        o->m_BehaviourComponents.end());
        Transform& t = o->transform();
        // Pushed in reverse so that children are popped in their sibling order.
        for (int i = t.childCount() - 1; i >= 0; --i)
            m_ActiveChangeStack.push_back(&t.GetChild(i)->sceneObject());
    }
    const std::size_t end = m_ActiveChangeBehaviours.size();
    // Indexed rather than iterated, since a nested call may grow the buffer and move its storage.
    // If this call gathered entries 0 to 2, a nested one works from entry 3 on and trims back to
    // 3, leaving this range intact.
    for (std::size_t i = begin; i < end; ++i) {
        Behaviour* b = m_ActiveChangeBehaviours[i];
        if (b->IsDestroying()) continue;
        if (nowActive)
            Activate(*b);
        else
            Deactivate(*b, true);
    }
    m_ActiveChangeBehaviours.resize(begin);
}

void World::OnEnabledChanged(Behaviour& b) {
    // Nothing is lost by returning early: Activate reads m_Enabled when the build ends or the
    // object becomes active.
    if (m_BuildDepth > 0 || !b.sceneObject().activeInHierarchy() || b.IsDestroying()) return;
    if (b.m_Enabled)
        Activate(b);
    else
        Deactivate(b, false);
}

void World::OnReparented(SceneObject& object) {
    // An object follows its new parent's scene, so DontDestroyOnLoad reaches whole trees.
    Transform* parent = object.transform().parent();
    // Becoming a root keeps the object in the scene it was in.
    if (!parent) return;
    Scene* target = parent->sceneObject().scene();
    if (target == object.scene()) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) {
        auto& from = o->m_Scene->m_Objects;
        auto it = std::find_if(from.begin(), from.end(), [o](const auto& p) { return p.get() == o; });
        if (it == from.end()) continue;
        // Only the owning pointer changes lists; the object stays at its address, so pointers to
        // it remain valid.
        target->m_Objects.push_back(std::move(*it));
        from.erase(it);
        o->m_Scene = target;
    }
}

void World::MoveToPersistent(SceneObject& object) {
    SceneObject* root = &object;
    // Climbs to the top because a tree shares one scene, which is also why testing the root's
    // scene is enough below.
    while (root->transform().parent())
        root = &root->transform().parent()->sceneObject();
    Scene* target = &PersistentScene();
    if (root->scene() == target) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(*root, subtree);
    for (SceneObject* o : subtree) {
        auto& from = o->m_Scene->m_Objects;
        auto it = std::find_if(from.begin(), from.end(), [o](const auto& p) { return p.get() == o; });
        if (it == from.end()) continue;
        target->m_Objects.push_back(std::move(*it));
        from.erase(it);
        o->m_Scene = target;
    }
}

// Marks the whole subtree at once, which takes its behaviours out of the phase loops immediately,
// while OnDisable, OnDestroy and the release wait for FlushDestroyQueue. A second call on a marked
// object does nothing.
void World::Destroy(SceneObject& object) {
    if (object.m_Destroying) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) {
        o->m_Destroying = true;
        for (auto& c : o->m_Components) {
            c->m_Destroying = true;
            if (auto* b = ComponentCast<Behaviour>(c.get())) RefreshPhases(*b);
        }
    }
    // An id is queued, not a pointer, because the object may be freed before its turn, for
    // instance along with a parent queued earlier. Children need no entry: the flush collects the
    // subtree again.
    m_DestroyQueue.push_back(object.Id());
}

void World::Destroy(Component& component) {
    if (component.m_Destroying) return;
    if (&component == &component.sceneObject().transform()) {
        Log::Error("Can't destroy Transform component; destroy the scene object instead");
        return;
    }
    component.m_Destroying = true;
    if (auto* b = ComponentCast<Behaviour>(&component)) RefreshPhases(*b);
    m_DestroyQueue.push_back(component.Id());
}

// Frees the given objects in stages: mark all, OnDisable for all, OnDestroy for all, then release.
// The list must hold whole subtrees, since children aren't looked up here. Callers run DropFreed
// afterwards to purge the stale pointers from the other lists.
void World::FreeObjects(std::vector<SceneObject*>& objects) {
    // Callbacks first, for every object, while all of them still exist.
    std::vector<Behaviour*> behaviours;
    for (SceneObject* o : objects) {
        o->m_Destroying = true;
        for (auto& c : o->m_Components) {
            c->m_Destroying = true;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                behaviours.push_back(b);
                RefreshPhases(*b);
            }
        }
    }
    for (Behaviour* b : behaviours) {
        if (b->m_OnEnableCalled) {
            b->m_OnEnableCalled = false;
            b->OnDisable();
        }
    }
    for (Behaviour* b : behaviours) {
        StopRoutines(*b);
        // A behaviour that never woke, such as one on an object that was never active, gets no
        // OnDestroy.
        if (b->m_Awoken) b->OnDestroy();
    }
    // Phase lists hold raw pointers that RunPhase dereferences, so doomed entries must go before
    // the memory does. The test spares three list passes when none is listed.
    if (std::any_of(behaviours.begin(), behaviours.end(),
                    [](const Behaviour* b) { return b->m_ListedPhases; }))
        SweepDoomedFromPhases();
    // Detach surviving parents from the trees, then free without touching links.
    std::unordered_set<SceneObject*> doomed(objects.begin(), objects.end());
    for (SceneObject* o : objects) {
        Transform* parent = o->transform().parent();
        // Only the top of a doomed tree can have a surviving parent; links inside the tree
        // disappear with it.
        if (parent && !doomed.count(&parent->sceneObject())) o->transform().DetachFromParentForFree();
    }
    // Out of their scenes' lists in one pass a scene (a search and erase per object was quadratic: a scene
    // load freed thousands), then freed in the given order.
    std::unordered_map<SceneObject*, std::size_t> order;
    order.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        order.emplace(objects[i], i);
    std::vector<std::unique_ptr<SceneObject>> owned(objects.size());
    std::vector<Scene*> scenes;
    for (SceneObject* o : objects)
        if (std::find(scenes.begin(), scenes.end(), o->m_Scene) == scenes.end()) scenes.push_back(o->m_Scene);
    for (Scene* scene : scenes) {
        auto& list = scene->m_Objects;
        // Each doomed object moves to its index in the given order. With objects A, B, C and a
        // scene list C, X, A, B, slots 0 to 2 receive A, B, C, and the emptied entries are erased
        // so that only X remains.
        for (auto& p : list)
            if (auto it = order.find(p.get()); it != order.end()) owned[it->second] = std::move(p);
        std::erase_if(list, [](const auto& p) { return !p; });
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject* o = objects[i];
        // Addresses are noted while the objects still exist; DropFreed later compares them without
        // dereferencing.
        for (auto& c : o->m_Components)
            m_Freed.insert(c.get());
        m_Freed.insert(o);
        o->transform().ForgetLinksForFree();
        owned[i].reset();
    }
}

void World::FlushDestroyQueue() {
    // Destruction callbacks may destroy more; keep going until nothing is queued.
    for (int round = 0; !m_DestroyQueue.empty() && round < 64; ++round) {
        std::vector<ObjectId> queue;
        // Swapped out so that ids queued by callbacks land in a fresh list for the next round
        // instead of growing the one being walked.
        queue.swap(m_DestroyQueue);
        for (ObjectId id : queue) {
            Object* obj = Object::Resolve(id);
            if (!obj) continue;
            if (auto* o = dynamic_cast<SceneObject*>(obj)) {
                std::vector<SceneObject*> subtree;
                CollectSubtree(*o, subtree);
                FreeObjects(subtree);
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                SceneObject& owner = c->sceneObject();
                if (auto* b = dynamic_cast<Behaviour*>(c)) {
                    if (b->m_OnEnableCalled) {
                        b->m_OnEnableCalled = false;
                        RefreshPhases(*b);
                        b->OnDisable();
                    }
                    StopRoutines(*b);
                    if (b->m_Awoken) b->OnDestroy();
                    // The entry must leave the phase lists before the component is released below.
                    if (b->m_ListedPhases) SweepDoomedFromPhases();
                }
                m_Freed.insert(c);
                auto& list = owner.m_Components;
                auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
                if (it != list.end()) {
                    // Held until the end of this block, so the component outlives both erasures
                    // and is destroyed only when its owner no longer lists it.
                    std::unique_ptr<Component> owned = std::move(*it);
                    list.erase(it);
                    if (auto* b = ComponentCast<Behaviour>(owned.get()))
                        std::erase(owner.m_BehaviourComponents, b);
                }
            }
        }
    }
    DropFreed();
}

// Purges all freed addresses in one pass per list, however many objects went. The pointers in
// these lists may already dangle, so they are only compared as addresses.
void World::DropFreed() {
    if (m_Freed.empty()) return;
    auto freed = [this](const void* p) { return m_Freed.count(p) > 0; };
    std::erase_if(m_Components, freed);
    std::erase_if(m_Behaviours, freed);
    std::erase_if(m_StartQueue, freed);
    std::erase_if(m_PendingAwake, freed);
    m_Freed.clear();
}

void World::RegisterScene(std::string name, std::function<void(Scene&)> builder) {
    // Registering a name again replaces its builder.
    m_SceneBuilders[std::move(name)] = std::move(builder);
}

// Only records the name; EndOfFrame does the loading. The last valid request in a frame wins, and
// an unknown name leaves an earlier request in place.
void World::RequestLoad(std::string name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    m_PendingLoad = std::move(name);
}

void World::UnloadNonPersistent() {
    std::vector<SceneObject*> doomed;
    for (auto& scene : m_Scenes)
        if (!scene->persistent())
            for (auto& o : scene->m_Objects)
                doomed.push_back(o.get());
    FreeObjects(doomed);
    // Routines of surviving behaviours may hold on; the stopped ones go now.
    std::erase_if(m_Routines, [](const auto& r) { return (r->done || r->stopped) && !r->running; });
    // Keeps only the persistent scene. The former active scene ends here, so LoadNow has to set
    // m_Active before anything uses it again.
    m_Scenes.resize(1);
    DropFreed();
}

void World::LoadNow(const std::string& name) {
    auto it = m_SceneBuilders.find(name);
    if (it == m_SceneBuilders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    FlushDestroyQueue();
    UnloadNonPersistent();
    m_Scenes.push_back(std::make_unique<Scene>(name));
    m_Active = m_Scenes.back().get();
    auto builder = it->second; // the builder may register scenes itself
    // Building defers every Awake until the builder has finished, so the behaviours wake with the
    // whole scene in place.
    BeginBuild();
    builder(*m_Active);
    EndBuild();
}

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine) return {};
    if (owner.IsDestroying() || !owner.sceneObject().activeInHierarchy()) {
        Log::Error("Routine not started: scene object '" + owner.name() + "' is inactive or being destroyed");
        return {};
    }
    auto root = std::make_unique<detail::RoutineRoot>();
    auto handle = routine.Release();
    handle.promise().root = root.get();
    root->top = handle;
    root->leaf = handle;
    root->owner = &owner;
    root->id = ++m_NextRoutineId;
    // The raw pointer stays valid if the routine starts others during its first run and m_Routines
    // reallocates, since the root itself doesn't move.
    detail::RoutineRoot* r = root.get();
    m_Routines.push_back(std::move(root));
    r->Resume(); // runs to its first wait, in the caller's frame
    return RoutineHandle(r->id);
}

// Only sets a flag, because the routine may be stopping itself while it runs. RunRoutines or the
// next scene load erases the root later.
void World::StopRoutine(std::uint64_t id) {
    for (auto& r : m_Routines)
        if (r->id == id) r->stopped = true;
}

void World::StopRoutines(const Behaviour& owner) {
    for (auto& r : m_Routines)
        if (r->owner == &owner) r->stopped = true;
}

bool World::RoutineRunning(std::uint64_t id) const {
    for (const auto& r : m_Routines)
        if (r->id == id) return !r->done && !r->stopped;
    return false;
}

// Brings the phase lists in line with the behaviour's state and must follow each change to the
// flags read here. m_InPhases says whether a loop calls the behaviour, m_ListedPhases whether it
// has an entry; an entry with only the second is resting.
void World::RefreshPhases(Behaviour& b) {
    const bool takesPart = b.m_Started && b.m_OnEnableCalled && !b.IsDestroying();
    for (int phase = 0; phase < 3; ++phase) {
        // Phases 0, 1 and 2 use the bits 1, 2 and 4.
        const auto bit = static_cast<std::uint8_t>(1u << phase);
        const bool want = takesPart && !(b.m_NoPhases & bit);
        if (want == ((b.m_InPhases & bit) != 0)) continue;
        PhaseList& list = m_Phases[phase];
        b.m_InPhases ^= bit;
        // No version change here: positions stay the same, and RunPhase tests m_InPhases on
        // reaching the entry.
        if (b.m_ListedPhases & bit) {
            // The entry stays where it is; only whether the loop calls it changes.
            if (want)
                --list.resting;
            else
                ++list.resting;
            continue;
        }
        // Reached only when joining. The search keeps creation order even for late starters: order
        // 5 goes in before an order 7 that has been listed for long.
        auto at =
            std::lower_bound(list.items.begin(), list.items.end(), b.m_Order,
                             [](const Behaviour* x, std::uint64_t order) { return x->m_Order < order; });
        list.items.insert(at, &b);
        b.m_ListedPhases |= bit;
        ++list.version;
    }
}

void World::SweepPhase(int phase, bool allResting) {
    PhaseList& list = m_Phases[phase];
    if (list.resting == 0) return;
    const auto bit = static_cast<std::uint8_t>(1u << phase);
    std::size_t kept = 0;
    std::erase_if(list.items, [&](Behaviour* b) {
        if (b->m_InPhases & bit) return false;
        if (!allResting && !b->IsDestroying()) {
            ++kept;
            return false;
        }
        b->m_ListedPhases &= static_cast<std::uint8_t>(~bit);
        return true;
    });
    // With 5 resting entries of which 2 are being destroyed, kept is 3, so the list has shrunk and
    // a walk in progress must find its place again. Equal counts mean that nothing moved.
    if (kept != list.resting) ++list.version;
    list.resting = kept;
}

void World::SweepDoomedFromPhases() {
    for (int phase = 0; phase < 3; ++phase)
        SweepPhase(phase, false);
}

void World::OnEmptyPhase(Behaviour& b, Phase phase) {
    // World never clears this bit, so disabling and enabling the behaviour doesn't bring it back
    // into the phase.
    b.m_NoPhases |= static_cast<std::uint8_t>(1u << phase);
    RefreshPhases(b);
}

// Callbacks may enable, disable or destroy behaviours, which changes the list being walked:
// the walk then carries on at the first listed behaviour created after the one just called,
// so that each behaviour sees its state at the moment the walk reaches it. Behaviours
// created during the walk wait for the next one.
template <class Call> void World::RunPhase(Phase phase, Call call) {
    PhaseList& list = m_Phases[phase];
    // Sweeps once more than a quarter rest: of 100 entries, 25 resting are left alone and 26 are
    // all removed.
    if (list.resting * 4 > list.items.size()) SweepPhase(phase, true);
    const auto bit = static_cast<std::uint8_t>(1u << phase);
    const std::uint64_t end = m_NextOrder;
    std::size_t i = 0;
    while (i < list.items.size()) {
        Behaviour* b = list.items[i];
        const std::uint64_t order = b->m_Order;
        // The list is sorted, so the first behaviour created since the walk began ends it.
        if (order >= end) break;
        if (!(b->m_InPhases & bit)) {
            ++i;
            continue;
        }
        const std::uint64_t version = list.version;
        call(*b);
        if (list.version == version) {
            ++i;
            continue;
        }
        // Uses the order saved before the call, so b isn't touched after its callback. If order 5
        // ran and order 3 was inserted meanwhile, the walk goes on after 5 and doesn't call 5
        // twice.
        i = static_cast<std::size_t>(
            std::upper_bound(list.items.begin(), list.items.end(), order,
                             [](std::uint64_t o, const Behaviour* x) { return o < x->m_Order; }) -
            list.items.begin());
    }
}

void World::RunFixedUpdate() {
    RunPhase(kFixedUpdatePhase, [](Behaviour& b) { b.FixedUpdate(); });
}

void World::RunStart() {
    // The two buffers trade places each frame so that neither gives up its capacity.
    std::vector<Behaviour*>& queue = m_StartRunning;
    // Behaviours enabled by a Start go into the other buffer and get their own Start on the next
    // pass.
    queue.swap(m_StartQueue);
    for (Behaviour* b : queue) {
        b->m_StartQueued = false;
        // A behaviour disabled before its turn is dropped here; with m_StartQueued cleared,
        // Activate can queue it again when it is next enabled.
        if (b->m_Started || !b->m_OnEnableCalled || b->IsDestroying()) continue;
        b->m_Started = true;
        // With m_Started set, this enters the behaviour in the phase lists, so that an Update pass
        // following this one already includes it.
        RefreshPhases(*b);
        b->Start();
    }
    queue.clear();
}

void World::RunUpdate() {
    RunPhase(kUpdatePhase, [](Behaviour& b) { b.Update(); });
}

void World::RunLateUpdate() {
    RunPhase(kLateUpdatePhase, [](Behaviour& b) { b.LateUpdate(); });
}

void World::RunRoutines() {
    const long long frame = Time::frameCount();
    const double scaled = Time::Mutable().time;
    const double real = Time::Mutable().unscaledTime;
    // The count is fixed up front, so routines started by a resumed one aren't visited in this
    // pass; they already ran to their first wait in StartRoutine.
    const std::size_t n = m_Routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineRoot* r = m_Routines[i].get();
        if (r->done || r->stopped || r->running) continue;
        if (r->ReadyToResume(frame, scaled, real)) r->Resume();
    }
    std::erase_if(m_Routines, [](const auto& r) { return (r->done || r->stopped) && !r->running; });
}

void World::EndOfFrame() {
    FlushDestroyQueue();
    if (!m_PendingLoad.empty()) {
        std::string name;
        // Taken out before loading, so that a load requested by the new scene's builder or an
        // Awake is kept for the next end of frame.
        name.swap(m_PendingLoad);
        LoadNow(name);
    }
}

// Routine roots live here so that they can reach the clock.
namespace detail {

RoutineRoot::~RoutineRoot() {
    if (top) top.destroy();
}

void RoutineRoot::MarkSuspended() {
    suspendedFrame = Time::frameCount();
}

bool RoutineRoot::ReadyToResume(long long frame, double scaledTime, double realTime) const {
    // A routine suspended in frame 10 can't continue before frame 11, even if it waits for zero
    // seconds or its condition already holds.
    if (frame <= suspendedFrame) return false;
    switch (wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
        return true;
    case WaitKind::Seconds:
        return scaledTime >= resumeAt;
    case WaitKind::RealSeconds:
        return realTime >= resumeAt;
    case WaitKind::Until:
        // An empty predicate counts as fulfilled, so the routine isn't stuck forever.
        return !predicate || predicate();
    }
    return true;
}

void RoutineRoot::Resume() {
    // While this is set, the cleanup passes leave the root alone, even if the routine is stopped
    // or a scene is unloaded from within it.
    running = true;
    wait = WaitKind::None;
    leaf.resume();
    running = false;
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) {
    return {root, WaitKind::NextFrame, 0, {}};
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSeconds w) {
    // The deadline is fixed when the wait begins: 0.5 seconds awaited at time 2.0 gives 2.5, and
    // the first pass at or after that resumes the routine.
    return {root, WaitKind::Seconds, Time::Mutable().time + w.seconds, {}};
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSecondsRealtime w) {
    return {root, WaitKind::RealSeconds, Time::Mutable().unscaledTime + w.seconds, {}};
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitUntil w) {
    return {root, WaitKind::Until, 0, std::move(w.predicate)};
}
RoutinePromise::NestedAwaiter RoutinePromise::await_transform(Routine&& inner) {
    return NestedAwaiter{inner.Release()};
}
Routine RoutinePromise::get_return_object() {
    return Routine(Routine::Handle::from_promise(*this));
}

} // namespace detail

bool RoutineHandle::IsRunning() const {
    // Routine ids start at 1, so 0 marks a handle without a routine.
    return m_Id != 0 && World::Get().RoutineRunning(m_Id);
}

} // namespace engine
