/*
 * Ties a graph to the Animator it drives, keeping the target and the source node's index in the
 * graph's output records, and the source pointer in the output as well.
 */
#include "engine/anim/AnimationPlayableOutput.h"

#include "engine/anim/AnimationGraph.h"
#include "engine/anim/AnimationPlayable.h"
#include "engine/anim/Animator.h"

namespace engine {

AnimationPlayableOutput::AnimationPlayableOutput(AnimationGraph& graph, std::string name, Animator* target)
    : m_Graph(&graph), m_Index(graph.m_OutputStates.size()), m_Name(std::move(name)) {
    graph.m_OutputStates.push_back({-1, target});
}

Animator* AnimationPlayableOutput::target() const {
    return m_Graph->m_OutputStates[m_Index].target.Get();
}

void AnimationPlayableOutput::SetTarget(Animator* target) {
    m_Graph->m_OutputStates[m_Index].target = target;
}

void AnimationPlayableOutput::SetSourcePlayable(AnimationPlayable* source) {
    // A node of another graph leaves the present connection as it is, since its index means
    // nothing in this one.
    if (source && !m_Graph->Owns(*source)) return;
    m_Source = source;
    m_Graph->m_OutputStates[m_Index].sourceIndex = source ? source->m_Index : -1;
}

} // namespace engine
