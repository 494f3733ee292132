#include "engine/anim/AnimationPlayableOutput.h"

#include "engine/anim/AnimationGraph.h"
#include "engine/anim/AnimationPlayable.h"
#include "engine/anim/Animator.h"

namespace engine {

AnimationPlayableOutput::AnimationPlayableOutput(AnimationGraph& graph, std::string name, Animator* target)
    : m_Graph(&graph), m_Name(std::move(name)), m_Target(target) {}

void AnimationPlayableOutput::SetTarget(Animator* target) {
    m_Target = target;
}

void AnimationPlayableOutput::SetSourcePlayable(AnimationPlayable* source) {
    if (source && !m_Graph->Owns(*source)) return;
    m_Source = source;
    m_SourceIndex = source ? source->m_Index : -1;
}

} // namespace engine
