#include "engine/anim/AnimationPlayable.h"

#include "engine/anim/AnimationEvaluation.h"

namespace engine {

AnimationPlayable::AnimationPlayable(AnimationGraph& graph, int inputCount)
    : m_Graph(&graph), m_Inputs(static_cast<std::size_t>(inputCount > 0 ? inputCount : 0)) {}

AnimationPlayable* AnimationPlayable::GetInput(int index) const {
    if (index < 0 || index >= GetInputCount()) return nullptr;
    return m_Inputs[static_cast<std::size_t>(index)].source;
}

float AnimationPlayable::GetInputWeight(int index) const {
    if (index < 0 || index >= GetInputCount()) return 0.0f;
    return m_Inputs[static_cast<std::size_t>(index)].weight;
}

void AnimationPlayable::SetInputWeight(int index, float weight) {
    if (index < 0 || index >= GetInputCount()) return;
    m_Inputs[static_cast<std::size_t>(index)].weight = weight;
}

void AnimationPlayable::Advance(double parentDelta) {
    if (m_Visited) return;
    m_Visited = true;
    if (m_PlayState != PlayState::Playing) return; // a paused node holds its whole subtree
    const double local = parentDelta * m_Speed;
    m_Time += local;
    for (auto& in : m_Inputs)
        if (in.source) in.source->Advance(local);
}

void AnimationPlayable::EvaluateInputs(AnimationEvaluation& evaluation, float weight) {
    for (auto& in : m_Inputs)
        if (in.source && in.weight > 0) in.source->Accumulate(evaluation, weight * in.weight);
}

void AnimationPlayable::FinishEvaluation() {
    m_PreviousTime = m_Time;
    m_Visited = false;
}

} // namespace engine
