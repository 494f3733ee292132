/*
 * Reads and writes a node's times, speed, play state and inputs in arrays owned by its graph,
 * which the node reaches through its index. The constructor claims one state record and a
 * contiguous run of input slots at the end of those arrays. Evaluation walks the tree through
 * EvaluateInputs, which calls Accumulate on the connected inputs with the weights multiplied
 * together.
 */
#include "engine/anim/AnimationPlayable.h"

#include "engine/anim/AnimationEvaluation.h"
#include "engine/anim/AnimationGraph.h"

namespace engine {

AnimationPlayable::AnimationPlayable(AnimationGraph& graph, int inputCount)
    : m_Graph(&graph), m_Index(static_cast<int>(graph.m_States.size())) {
    // Both indices are taken before the arrays grow. With 5 inputs already stored, a node of 3
    // inputs gets firstInput 5 and owns slots 5 to 7.
    AnimationGraph::NodeState state;
    state.firstInput = static_cast<int>(graph.m_Inputs.size());
    // A negative count becomes 0, as the cast to size_t below would turn it into a huge size.
    state.inputCount = inputCount > 0 ? inputCount : 0;
    graph.m_States.push_back(state);
    graph.m_Inputs.resize(graph.m_Inputs.size() + static_cast<std::size_t>(state.inputCount));
}

double AnimationPlayable::GetTime() const {
    return m_Graph->StateOf(*this).time;
}

void AnimationPlayable::SetTime(double time) {
    auto& s = m_Graph->StateOf(*this);
    s.previousTime = s.time;
    s.time = time;
}

double AnimationPlayable::GetPreviousTime() const {
    return m_Graph->StateOf(*this).previousTime;
}

float AnimationPlayable::GetSpeed() const {
    return m_Graph->StateOf(*this).speed;
}

void AnimationPlayable::SetSpeed(float speed) {
    m_Graph->StateOf(*this).speed = speed;
}

void AnimationPlayable::Play() {
    m_Graph->StateOf(*this).playState = PlayState::Playing;
}

void AnimationPlayable::Pause() {
    m_Graph->StateOf(*this).playState = PlayState::Paused;
}

PlayState AnimationPlayable::GetPlayState() const {
    return m_Graph->StateOf(*this).playState;
}

double AnimationPlayable::GetDuration() const {
    return m_Graph->StateOf(*this).duration;
}

void AnimationPlayable::SetDuration(double seconds) {
    m_Graph->StateOf(*this).duration = seconds;
}

bool AnimationPlayable::IsDone() const {
    const auto& s = m_Graph->StateOf(*this);
    // A node running backwards is not yet done at exactly 0, only below it.
    return s.time >= s.duration || (s.speed < 0 && s.time < 0);
}

int AnimationPlayable::GetInputCount() const {
    return m_Graph->StateOf(*this).inputCount;
}

AnimationPlayable* AnimationPlayable::GetInput(int index) const {
    if (index < 0 || index >= GetInputCount()) return nullptr;
    return m_Graph->InputOf(*this, index).source;
}

float AnimationPlayable::GetInputWeight(int index) const {
    if (index < 0 || index >= GetInputCount()) return 0.0f;
    return m_Graph->InputOf(*this, index).weight;
}

void AnimationPlayable::SetInputWeight(int index, float weight) {
    if (index < 0 || index >= GetInputCount()) return;
    m_Graph->InputOf(*this, index).weight = weight;
}

void AnimationPlayable::EvaluateInputs(AnimationEvaluation& evaluation, float weight) {
    for (int i = 0; i < GetInputCount(); ++i) {
        const AnimationGraph::Input& in = m_Graph->InputOf(*this, i);
        // A skipped input leaves out its whole subtree. An input at 0.4 under a node at 0.5
        // contributes at 0.2.
        if (in.source && in.weight > 0) in.source->Accumulate(evaluation, weight * in.weight);
    }
}

} // namespace engine
