#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Animator;
class AnimationGraph;
class AnimationPlayable;

// Where a graph's pose goes: an Animator, whose scene object is the root of every curve
// path and the receiver of every event. Writes nothing while the Animator is gone,
// inactive or disabled.
class AnimationPlayableOutput {
public:
    AnimationPlayableOutput(AnimationGraph& graph, std::string name, Animator* target);

    const std::string& name() const { return m_Name; }
    AnimationGraph& graph() const { return *m_Graph; }

    Animator* target() const { return m_Target.Get(); }
    void SetTarget(Animator* target);

    AnimationPlayable* source() const { return m_Source; }
    // The node must belong to the same graph; null disconnects.
    void SetSourcePlayable(AnimationPlayable* source);

    float weight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }

private:
    friend class AnimationGraph;
    AnimationGraph* m_Graph;
    std::string m_Name;
    Ref<Animator> m_Target;
    AnimationPlayable* m_Source = nullptr;
    int m_SourceIndex = -1; // the source's place in the graph, for the frame step
    float m_Weight = 1;
};

} // namespace engine
