#pragma once
// A node of an AnimationGraph. Each node has its own local time, advanced by the graph
// while both are playing (times compound: a node advances by its parent's step times the
// parent's speed), inputs with weights, and a duration after which it reports done.
//
// Events: a clip node fires the events its time crossed since the last evaluation, i.e.
// in (previous time, time]. SetTime records the old time as the previous one, so a single
// SetTime makes the next evaluation fire every event of the jump; writing the same time
// twice jumps silently. An interval that starts at exactly 0 includes 0, so events at the
// start of a clip fire when it is played from the start.
#include <limits>
#include <vector>

namespace engine {

class AnimationGraph;
class AnimationPose;
struct AnimationEvaluation;

enum class PlayState { Paused, Playing };

class AnimationPlayable {
public:
    static constexpr double kInfiniteDuration = std::numeric_limits<double>::infinity();

    virtual ~AnimationPlayable() = default;
    AnimationPlayable(const AnimationPlayable&) = delete;
    AnimationPlayable& operator=(const AnimationPlayable&) = delete;

    AnimationGraph& graph() const { return *m_Graph; }

    double GetTime() const;
    void SetTime(double time);
    // The time the next evaluation fires events from.
    double GetPreviousTime() const;

    float GetSpeed() const;
    void SetSpeed(float speed);

    void Play();
    void Pause();
    PlayState GetPlayState() const;

    double GetDuration() const;
    void SetDuration(double seconds);
    // Played to its duration (forwards) or back past 0 (backwards).
    bool IsDone() const;

    int GetInputCount() const;
    AnimationPlayable* GetInput(int index) const;
    float GetInputWeight(int index) const;
    void SetInputWeight(int index, float weight);

protected:
    AnimationPlayable(AnimationGraph& graph, int inputCount);

    // Adds this node's pose into the evaluation at `weight` (already multiplied down the
    // tree); nodes at weight 0 add nothing and fire no events.
    virtual void Accumulate(AnimationEvaluation& evaluation, float weight) = 0;

private:
    friend class AnimationGraph;
    friend class AnimationMixerPlayable;
    friend class AnimationPlayableOutput;
    void EvaluateInputs(AnimationEvaluation& evaluation, float weight);

    // Times, speed, state and inputs live in the graph, beside those of its other nodes
    // (see AnimationGraph::NodeState); this is the node's place there.
    AnimationGraph* m_Graph;
    int m_Index;
};

} // namespace engine
