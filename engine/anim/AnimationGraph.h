#pragma once
// A small playable graph: clip and mixer nodes feeding outputs bound to Animators.
//
//   engine::AnimationGraph graph("Drum");
//   auto& mixer = graph.CreateMixer(2);
//   graph.Connect(graph.CreateClipPlayable(hit), mixer, 0, 1.0f);
//   graph.CreateOutput("output", &animator).SetSourcePlayable(&mixer);
//   graph.Play();
//
// The graph owns its nodes; they live until the graph is destroyed. Playing graphs are
// stepped once a frame, after the behaviours' Update (before LateUpdate), by scaled or unscaled frame time
// (or not at all in Manual mode, where the owner calls Evaluate). Each step advances node
// times, writes the blended pose to every output's object, then delivers the events the
// step crossed, so a handler sees the pose of its frame and may restart or stop players
// (including this graph) safely.
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "engine/anim/AnimationClipPlayable.h"
#include "engine/anim/AnimationMixerPlayable.h"
#include "engine/anim/AnimationPlayableOutput.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

enum class DirectorUpdateMode {
    GameTime,         // scaled frame time
    UnscaledGameTime, // real frame time, ignores the time scale
    Manual,           // only Evaluate moves it
};

class AnimationGraph {
public:
    explicit AnimationGraph(std::string name = {});
    ~AnimationGraph();
    AnimationGraph(const AnimationGraph&) = delete;
    AnimationGraph& operator=(const AnimationGraph&) = delete;

    const std::string& name() const { return m_Name; }

    AnimationClipPlayable& CreateClipPlayable(std::shared_ptr<AnimationClip> clip);
    AnimationMixerPlayable& CreateMixer(int inputCount);
    AnimationPlayableOutput& CreateOutput(std::string name, Animator* target);

    // Feeds `source` into input `inputIndex` of `destination` with a weight; false for a bad
    // index, a node of another graph or a connection that would make a cycle.
    bool Connect(AnimationPlayable& source, AnimationPlayable& destination, int inputIndex, float weight = 0);
    void Disconnect(AnimationPlayable& destination, int inputIndex);

    void Play() { SetPlaying(true); }
    void Stop() { SetPlaying(false); }
    bool IsPlaying() const { return m_Playing; }

    DirectorUpdateMode timeUpdateMode() const { return m_UpdateMode; }
    void SetTimeUpdateMode(DirectorUpdateMode mode) { m_UpdateMode = mode; }

    // Advances every playing node by `deltaTime` seconds and writes the outputs, playing or
    // not (Evaluate(0) refreshes the pose after SetTime). Events follow as in a frame step.
    void Evaluate(float deltaTime = 0);

    // Every output with a source has a done source (false with no outputs).
    bool IsDone() const;

    int GetOutputCount() const { return static_cast<int>(m_Outputs.size()); }
    AnimationPlayableOutput* GetOutput(int index) const;
    int GetPlayableCount() const { return static_cast<int>(m_Nodes.size()); }
    bool Owns(const AnimationPlayable& node) const;

    // Frees the nodes and outputs and stops the graph (the graph object itself stays usable
    // but empty), as an owner does on destruction.
    void Destroy();

private:
    friend class AnimationSystem;
    friend class AnimationPlayable;
    friend class AnimationPlayableOutput;
    // What a frame step reads and writes of each node, kept together for all the graph's
    // nodes: most playing graphs only move their times (their animators are inactive), and
    // that should not chase a pointer per node.
    struct NodeState {
        double time = 0;
        double previousTime = 0;
        double duration = AnimationPlayable::kInfiniteDuration;
        float speed = 1;
        PlayState playState = PlayState::Playing;
        bool visited = false; // guards against a node reached twice in one pass
        int firstInput = 0;   // in m_Inputs
        int inputCount = 0;
    };
    struct Input {
        AnimationPlayable* source = nullptr;
        int sourceIndex = -1;
        float weight = 0;
    };
    // What a step needs of each output to learn that it writes nothing.
    struct OutputState {
        int sourceIndex = -1;
        Ref<Animator> target;
    };
    void Step(float deltaTime, bool advance);
    void SetPlaying(bool playing);
    // Node times compound: a node advances by its parent's step times the parent's speed.
    void Advance(int node, double parentDelta);
    NodeState& StateOf(const AnimationPlayable& node) {
        return m_States[static_cast<std::size_t>(node.m_Index)];
    }
    Input& InputOf(const AnimationPlayable& node, int index) {
        return m_Inputs[static_cast<std::size_t>(StateOf(node).firstInput + index)];
    }

    std::string m_Name;
    std::vector<std::unique_ptr<AnimationPlayable>> m_Nodes;
    std::vector<std::unique_ptr<AnimationPlayableOutput>> m_Outputs;
    // The step's arrays start out in this buffer inside the graph, so that a small graph's
    // step reads the memory next to the graph itself; bigger graphs go on to the heap.
    alignas(std::max_align_t) std::byte m_StepBuffer[256];
    std::pmr::monotonic_buffer_resource m_StepMemory{m_StepBuffer, sizeof(m_StepBuffer)};
    std::pmr::vector<NodeState> m_States{&m_StepMemory}; // by node index, as m_Nodes
    std::pmr::vector<Input> m_Inputs{&m_StepMemory};
    std::pmr::vector<OutputState> m_OutputStates{&m_StepMemory}; // by output index, as m_Outputs
    bool m_Playing = false;
    DirectorUpdateMode m_UpdateMode = DirectorUpdateMode::GameTime;
    std::size_t m_SystemIndex = 0; // in AnimationSystem's list
};

} // namespace engine
