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

    double GetTime() const { return m_Time; }
    void SetTime(double time) {
        m_PreviousTime = m_Time;
        m_Time = time;
    }
    // The time the next evaluation fires events from.
    double GetPreviousTime() const { return m_PreviousTime; }

    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }

    void Play() { m_PlayState = PlayState::Playing; }
    void Pause() { m_PlayState = PlayState::Paused; }
    PlayState GetPlayState() const { return m_PlayState; }

    double GetDuration() const { return m_Duration; }
    void SetDuration(double seconds) { m_Duration = seconds; }
    // Played to its duration (forwards) or back past 0 (backwards).
    bool IsDone() const { return m_Time >= m_Duration || (m_Speed < 0 && m_Time < 0); }

    int GetInputCount() const { return static_cast<int>(m_Inputs.size()); }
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
    struct Input {
        AnimationPlayable* source = nullptr;
        float weight = 0;
    };
    void Advance(double parentDelta);
    void EvaluateInputs(AnimationEvaluation& evaluation, float weight);
    void FinishEvaluation();

    AnimationGraph* m_Graph;
    std::vector<Input> m_Inputs;
    double m_Time = 0;
    double m_PreviousTime = 0;
    float m_Speed = 1;
    PlayState m_PlayState = PlayState::Playing;
    double m_Duration = kInfiniteDuration;
    bool m_Visited = false; // guards against a node reached twice in one pass
};

} // namespace engine
