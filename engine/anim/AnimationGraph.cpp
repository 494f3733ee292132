/*
 * Owns the nodes and outputs of a playable graph and steps them. The times, inputs and targets a
 * step reads sit in flat arrays, tied to the node and output objects by index. A step first moves
 * times from each output's source down through its inputs, then lets outputs with an active
 * animator accumulate and apply their pose, and last settles the previous times for the next step.
 */
#include "engine/anim/AnimationGraph.h"

#include <algorithm>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

namespace engine {

AnimationGraph::AnimationGraph(std::string name) : m_Name(std::move(name)) {
    AnimationSystem::Register(*this);
}

AnimationGraph::~AnimationGraph() {
    AnimationSystem::Unregister(*this);
}

AnimationClipPlayable& AnimationGraph::CreateClipPlayable(std::shared_ptr<AnimationClip> clip) {
    // Plain new, because the constructor is private to its friend and std::make_unique could not
    // call it. The reference stays good as m_Nodes grows, since only the pointer moves.
    auto node = std::unique_ptr<AnimationClipPlayable>(new AnimationClipPlayable(*this, std::move(clip)));
    auto& ref = *node;
    m_Nodes.push_back(std::move(node));
    return ref;
}

AnimationMixerPlayable& AnimationGraph::CreateMixer(int inputCount) {
    auto node = std::unique_ptr<AnimationMixerPlayable>(new AnimationMixerPlayable(*this, inputCount));
    auto& ref = *node;
    m_Nodes.push_back(std::move(node));
    return ref;
}

AnimationPlayableOutput& AnimationGraph::CreateOutput(std::string name, Animator* target) {
    m_Outputs.push_back(std::unique_ptr<AnimationPlayableOutput>(
        new AnimationPlayableOutput(*this, std::move(name), target)));
    return *m_Outputs.back();
}

bool AnimationGraph::Owns(const AnimationPlayable& node) const {
    return std::any_of(m_Nodes.begin(), m_Nodes.end(), [&](const auto& n) { return n.get() == &node; });
}

namespace {
bool Reaches(const AnimationPlayable& from, const AnimationPlayable& to) {
    if (&from == &to) return true;
    for (int i = 0; i < from.GetInputCount(); ++i)
        if (const AnimationPlayable* in = from.GetInput(i); in && Reaches(*in, to)) return true;
    return false;
}
} // namespace

bool AnimationGraph::Connect(AnimationPlayable& source, AnimationPlayable& destination, int inputIndex,
                             float weight) {
    if (!Owns(source) || !Owns(destination)) return false;
    if (inputIndex < 0 || inputIndex >= destination.GetInputCount()) return false;
    // If B already feeds A, connecting A into B finds B among A's inputs and is refused, as is a
    // node into itself. Reaches recurses unguarded, so it relies on no cycle ever getting in.
    if (Reaches(source, destination)) return false;
    Input& in = InputOf(destination, inputIndex);
    in.source = &source;
    // Mirrors source for Advance, which follows indices alone; the two must change together.
    in.sourceIndex = source.m_Index;
    in.weight = weight;
    return true;
}

void AnimationGraph::Disconnect(AnimationPlayable& destination, int inputIndex) {
    if (!Owns(destination) || inputIndex < 0 || inputIndex >= destination.GetInputCount()) return;
    Input& in = InputOf(destination, inputIndex);
    in.source = nullptr;
    in.sourceIndex = -1;
}

AnimationPlayableOutput* AnimationGraph::GetOutput(int index) const {
    if (index < 0 || index >= GetOutputCount()) return nullptr;
    return m_Outputs[static_cast<std::size_t>(index)].get();
}

bool AnimationGraph::IsDone() const {
    bool any = false;
    for (const auto& o : m_Outputs) {
        if (!o->source()) continue;
        if (!o->source()->IsDone()) return false;
        any = true;
    }
    return any;
}

void AnimationGraph::Evaluate(float deltaTime) {
    Step(deltaTime, true);
}

void AnimationGraph::Advance(int node, double parentDelta) {
    NodeState& s = m_States[static_cast<std::size_t>(node)];
    // A node shared by two parents moves once, by the delta of whichever path gets here first.
    if (s.visited) return;
    s.visited = true;
    if (s.playState != PlayState::Playing) return; // a paused node holds its whole subtree
    // With a parent delta of 0.1 and speed 2 this node moves 0.2, and an input at speed 0.5 then
    // moves 0.1.
    const double local = parentDelta * s.speed;
    s.time += local;
    for (int i = 0; i < s.inputCount; ++i)
        if (const int source = m_Inputs[static_cast<std::size_t>(s.firstInput + i)].sourceIndex; source >= 0)
            Advance(source, local);
}

void AnimationGraph::Step(float deltaTime, bool advance) {
    AnimationSystem::BeginBatch();
    if (advance)
        for (const OutputState& o : m_OutputStates)
            if (o.sourceIndex >= 0) Advance(o.sourceIndex, deltaTime);
    for (std::size_t i = 0; i < m_OutputStates.size(); ++i) {
        if (m_OutputStates[i].sourceIndex < 0) continue;
        Animator* animator = m_OutputStates[i].target.Get();
        // Skipped outputs write no pose and collect no events, though their nodes' times have
        // already moved.
        if (!animator || !animator->isActiveAndEnabled()) continue;
        const AnimationPlayableOutput* o = m_Outputs[i].get();
        AnimationPose& pose = animator->pose();
        pose.Begin();
        AnimationEvaluation evaluation{&pose, &animator->sceneObject()};
        o->source()->Accumulate(evaluation, 1.0f);
        pose.CommitLayer(o->weight());
        pose.Apply(animator->applyRootMotion());
    }
    // Covers nodes under skipped outputs too, so time that passed there is not replayed as events
    // later.
    for (NodeState& s : m_States) {
        s.previousTime = s.time;
        s.visited = false;
    }
    // Closed last, so whatever it runs finds times settled and visited flags clear, ready for
    // another step.
    AnimationSystem::EndBatch();
}

void AnimationGraph::SetPlaying(bool playing) {
    m_Playing = playing;
    AnimationSystem::SetPlaying(*this, playing);
}

void AnimationGraph::Destroy() {
    SetPlaying(false);
    m_Outputs.clear();
    m_Nodes.clear();
    // Emptied into fresh arrays so that the buffer can be handed out again from its start.
    decltype(m_States)(&m_StepMemory).swap(m_States);
    decltype(m_Inputs)(&m_StepMemory).swap(m_Inputs);
    decltype(m_OutputStates)(&m_StepMemory).swap(m_OutputStates);
    // Only after the swaps: it rewinds the buffer, and arrays still holding memory from it would
    // be overwritten.
    m_StepMemory.release();
}

} // namespace engine
