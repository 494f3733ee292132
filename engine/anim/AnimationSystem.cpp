#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <cstdint>

#include "engine/anim/AnimationGraph.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
struct State {
    // Entries are nulled while a tick walks the lists and compacted afterwards.
    std::vector<AnimationGraph*> graphs;
    std::vector<Animator*> animators;
    // Beside the lists, one byte per entry: the graph is playing, the animator has a
    // controller. They mirror those fields exactly, so the walk reads these dense arrays and
    // touches only the players with something to do, not every idle pooled one.
    std::vector<std::uint8_t> graphPlaying;
    std::vector<std::uint8_t> animatorHasController;
    std::vector<PendingAnimationEvent> pending;
    // Receivers of the event being delivered; a nested delivery appends after its caller's.
    std::vector<IAnimationEventReceiver*> receivers;
    std::uint64_t hook = 0;
    int batchDepth = 0;
    int walking = 0;
    bool dirty = false;
};
State& S() {
    // Never destroyed: graphs and animators freed at program exit still unregister here.
    static State* s = new State;
    return *s;
}

} // namespace

template <class T> void AnimationSystem::Compact(std::vector<T*>& list, std::vector<std::uint8_t>& flags) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[i]->m_SystemIndex = out;
        flags[out] = flags[i];
        list[out++] = list[i];
    }
    list.resize(out);
    flags.resize(out);
}

void AnimationSystem::CompactIfIdle() {
    State& s = S();
    if (s.walking != 0 || !s.dirty) return;
    Compact(s.graphs, s.graphPlaying);
    Compact(s.animators, s.animatorHasController);
    s.dirty = false;
}

template <class T>
void AnimationSystem::Remove(std::vector<T*>& list, std::vector<std::uint8_t>& flags, T* item) {
    const std::size_t i = item->m_SystemIndex;
    if (i < list.size() && list[i] == item) {
        list[i] = nullptr;
        flags[i] = 0;
        S().dirty = true;
    }
    CompactIfIdle();
}

template <class T>
void AnimationSystem::SetFlag(const std::vector<T*>& list, std::vector<std::uint8_t>& flags, const T* item,
                              bool value) {
    const std::size_t i = item->m_SystemIndex;
    if (i < list.size() && list[i] == item) flags[i] = value ? 1 : 0;
}

namespace {
void Deliver() {
    State& s = S();
    if (s.pending.empty()) return;
    std::vector<PendingAnimationEvent> batch;
    batch.swap(s.pending);
    for (const auto& p : batch) {
        SceneObject* object = p.target.Get();
        if (!object || object->IsDestroying()) continue;
        const std::size_t base = s.receivers.size();
        object->GetComponents<IAnimationEventReceiver>(s.receivers);
        const std::size_t end = s.receivers.size();
        bool handled = false;
        for (std::size_t i = base; i < end; ++i) {
            IAnimationEventReceiver* r = s.receivers[i];
            auto* component = dynamic_cast<Component*>(r);
            if (component && component->IsDestroying()) continue;
            handled = r->OnAnimationEvent(p.event()) || handled;
        }
        s.receivers.resize(base);
        if (!handled)
            Log::Warning(Format("AnimationEvent '{0}' on clip '{1}' has no receiver on '{2}'",
                                p.event().functionName, p.clip ? p.clip->name() : std::string(),
                                object->name()));
    }
    batch.clear();
    if (s.pending.empty()) s.pending.swap(batch); // keep the capacity for the next frame
}
} // namespace

namespace {
// Room for an event from every player in one frame, made when players are registered so
// that a frame with more events than before does not grow the list mid-game.
void ReservePending() {
    State& s = S();
    const std::size_t players = s.graphs.size() + s.animators.size();
    if (s.pending.capacity() < players) s.pending.reserve(players * 2);
}
} // namespace

void AnimationSystem::Register(AnimationGraph& graph) {
    State& s = S();
    graph.m_SystemIndex = s.graphs.size();
    s.graphs.push_back(&graph);
    s.graphPlaying.push_back(graph.IsPlaying() ? 1 : 0);
    ReservePending();
    EnsureHook();
}
void AnimationSystem::Unregister(AnimationGraph& graph) {
    State& s = S();
    Remove(s.graphs, s.graphPlaying, &graph);
}
void AnimationSystem::SetPlaying(const AnimationGraph& graph, bool playing) {
    State& s = S();
    SetFlag(s.graphs, s.graphPlaying, &graph, playing);
}
void AnimationSystem::Register(Animator& animator) {
    State& s = S();
    animator.m_SystemIndex = s.animators.size();
    s.animators.push_back(&animator);
    s.animatorHasController.push_back(animator.controller() ? 1 : 0);
    ReservePending();
    EnsureHook();
}
void AnimationSystem::Unregister(Animator& animator) {
    State& s = S();
    Remove(s.animators, s.animatorHasController, &animator);
}
void AnimationSystem::SetHasController(const Animator& animator, bool hasController) {
    State& s = S();
    SetFlag(s.animators, s.animatorHasController, &animator, hasController);
}

void AnimationSystem::EnsureHook() {
    State& s = S();
    if (!FrameLoop::HasHook(s.hook)) s.hook = FrameLoop::AddHook(FramePhase::AfterUpdate, [] { Tick(); });
}

void AnimationSystem::BeginBatch() {
    ++S().batchDepth;
}

void AnimationSystem::EndBatch() {
    State& s = S();
    if (--s.batchDepth == 0) Deliver();
}

std::vector<PendingAnimationEvent>& AnimationSystem::pending() {
    return S().pending;
}

void AnimationSystem::Tick() {
    State& s = S();
    const float dt = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    BeginBatch();
    ++s.walking;
    // Objects made during the walk join from the next frame.
    const std::size_t animatorCount = s.animators.size();
    for (std::size_t i = 0; i < animatorCount; ++i) {
        if (!s.animatorHasController[i]) continue;
        Animator* a = s.animators[i];
        if (!a->isActiveAndEnabled()) continue;
        a->Update(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
    }
    const std::size_t graphCount = s.graphs.size();
    for (std::size_t i = 0; i < graphCount; ++i) {
        if (!s.graphPlaying[i]) continue;
        AnimationGraph* g = s.graphs[i];
        switch (g->timeUpdateMode()) {
        case DirectorUpdateMode::GameTime:
            g->Step(dt, true);
            break;
        case DirectorUpdateMode::UnscaledGameTime:
            g->Step(unscaled, true);
            break;
        case DirectorUpdateMode::Manual:
            break;
        }
    }
    --s.walking;
    CompactIfIdle();
    EndBatch();
}

} // namespace engine
