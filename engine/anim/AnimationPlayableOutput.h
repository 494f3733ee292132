#pragma once
#include <cstddef>
#include <string>

namespace engine {

class Animator;
class AnimationGraph;
class AnimationPlayable;

// Where a graph's pose goes: an Animator, whose scene object is the root of every curve
// path and the receiver of every event. Writes nothing while the Animator is gone,
// inactive or disabled.
class AnimationPlayableOutput {
public:
    const std::string& name() const { return m_Name; }
    AnimationGraph& graph() const { return *m_Graph; }

    Animator* target() const;
    void SetTarget(Animator* target);

    AnimationPlayable* source() const { return m_Source; }
    // The node must belong to the same graph; null disconnects.
    void SetSourcePlayable(AnimationPlayable* source);

    float weight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }

private:
    friend class AnimationGraph; // outputs are made by their graph only, which keeps their state
    AnimationPlayableOutput(AnimationGraph& graph, std::string name, Animator* target);

    AnimationGraph* m_Graph;
    // The target and the source's node lie in the graph beside those of its other outputs
    // (see AnimationGraph::OutputState); this is the output's place there.
    std::size_t m_Index;
    std::string m_Name;
    AnimationPlayable* m_Source = nullptr;
    float m_Weight = 1;
};

} // namespace engine
