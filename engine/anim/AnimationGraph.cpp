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
    auto node = std::make_unique<AnimationClipPlayable>(*this, std::move(clip));
    auto& ref = *node;
    m_Nodes.push_back(std::move(node));
    return ref;
}

AnimationMixerPlayable& AnimationGraph::CreateMixer(int inputCount) {
    auto node = std::make_unique<AnimationMixerPlayable>(*this, inputCount);
    auto& ref = *node;
    m_Nodes.push_back(std::move(node));
    return ref;
}

AnimationPlayableOutput& AnimationGraph::CreateOutput(std::string name, Animator* target) {
    m_Outputs.push_back(std::make_unique<AnimationPlayableOutput>(*this, std::move(name), target));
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
    if (Reaches(source, destination)) return false;
    auto& in = destination.m_Inputs[static_cast<std::size_t>(inputIndex)];
    in.source = &source;
    in.weight = weight;
    return true;
}

void AnimationGraph::Disconnect(AnimationPlayable& destination, int inputIndex) {
    if (!Owns(destination) || inputIndex < 0 || inputIndex >= destination.GetInputCount()) return;
    destination.m_Inputs[static_cast<std::size_t>(inputIndex)].source = nullptr;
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

void AnimationGraph::Step(float deltaTime, bool advance) {
    AnimationSystem::BeginBatch();
    if (advance)
        for (const auto& o : m_Outputs)
            if (o->source()) o->source()->Advance(deltaTime);
    for (const auto& o : m_Outputs) {
        Animator* animator = o->target();
        if (!o->source() || !animator || !animator->isActiveAndEnabled()) continue;
        AnimationPose& pose = animator->pose();
        pose.Begin();
        AnimationEvaluation evaluation{&pose, &animator->sceneObject()};
        o->source()->Accumulate(evaluation, 1.0f);
        pose.CommitLayer(o->weight());
        pose.Apply(animator->applyRootMotion());
    }
    for (const auto& n : m_Nodes)
        n->FinishEvaluation();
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
}

} // namespace engine
