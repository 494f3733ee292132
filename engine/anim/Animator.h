#pragma once
// Plays an AnimatorController on its object and is the target that graph outputs write to.
// Once a frame, after Update and before LateUpdate, each enabled Animator steps its controller (when it has
// one); graphs are evaluated after that, so a playing graph output wins over the controller
// for the properties both animate.
//
// A layer's current state keeps playing until Play or a cross-fade replaces it. During a
// cross-fade the current state stays the source and the next state is the target; both
// play and blend by the elapsed fraction, and the target becomes current when the fade
// ends. Requests are taken at the next step (Update(0) applies them at once).
// Normalized time counts passes: 1.5 is halfway through the second pass of a looping state,
// and a non-looping state's normalized time goes on past 1 while its last frame holds.
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AnimationPose;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0;
    float length = 0; // seconds of one pass, the clip's length
    float speed = 1;
    bool loop = false;
    // Matches the state's short name or "<layer>.<state>".
    bool IsName(std::string_view name) const;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& controller() const { return m_Controller; }
    // Enters every layer's default state.
    void SetController(std::shared_ptr<AnimatorController> controller);

    float speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    AnimatorUpdateMode updateMode() const { return m_UpdateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_UpdateMode = mode; }

    // Root motion: curves on the object's own position move it by their change per step
    // instead of setting it, so the animation travels from wherever the object stands.
    bool applyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool value) { m_ApplyRootMotion = value; }
    // Unless set, disabling the Animator puts every layer back into its default state.
    bool keepAnimatorStateOnDisable() const { return m_KeepStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool value) { m_KeepStateOnDisable = value; }

    int layerCount() const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The target of a running cross-fade, else an empty info (hashes 0).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // Jumps to a state. A layer of -1 means the first layer that has the state; a
    // normalizedTime of -infinity keeps the time when the state is already current and
    // starts at 0 otherwise. Unknown states are logged and ignored.
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    // Fades from the current state to another over `fixedDuration` seconds.
    void CrossFadeInFixedTime(int stateHash, float fixedDuration, int layer = -1, float fixedTimeOffset = 0);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedDuration, int layer = -1,
                              float fixedTimeOffset = 0);

    // Steps the state machine by deltaTime seconds (times speed) and writes the pose.
    void Update(float deltaTime);
    using Behaviour::Update;

    static int StringToHash(std::string_view name);
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    void OnEnable() override;
    void OnDisable() override;

    // The bound properties of this object's tree; graph outputs share it.
    AnimationPose& pose();

private:
    friend class AnimationSystem;
    struct StatePlayback {
        int state = -1;  // index in the layer, -1 for none
        double time = 0; // seconds
        double previousTime = 0;
    };
    struct Request {
        int state = -1;
        float fade = 0;          // seconds; 0 jumps
        double time = 0;         // seconds into the state, unless one of the two below
        bool keepTime = false;   // keep the time when the state is already current
        bool normalized = false; // `normalizedTime` passes instead of seconds
        float normalizedTime = 0;
    };
    struct LayerPlayback {
        StatePlayback current;
        StatePlayback next;
        float fadeDuration = 0;
        float fadeElapsed = 0;
        float weight = 1;
        bool hasRequest = false;
        Request request;
    };
    void ResetLayers();
    bool Find(int stateHash, int& layer, int& state) const;
    void Queue(int stateHash, int layer, const Request& request);
    const AnimatorState* StateAt(int layer, int state) const;
    double StateLength(int layer, int state) const;
    void Accumulate(int layer, const StatePlayback& playback, float weight);
    AnimatorStateInfo Info(int layer, const StatePlayback& playback) const;

    std::shared_ptr<AnimatorController> m_Controller;
    std::vector<LayerPlayback> m_Layers;
    std::unique_ptr<AnimationPose> m_Pose;
    float m_Speed = 1;
    AnimatorUpdateMode m_UpdateMode = AnimatorUpdateMode::Normal;
    bool m_ApplyRootMotion = false;
    bool m_KeepStateOnDisable = false;
    std::size_t m_SystemIndex = 0; // in AnimationSystem's list
};

} // namespace engine
