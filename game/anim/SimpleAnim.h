#pragma once
// Plays one of a list of clips on this object's Animator through a playable graph (a mixer
// with one input per clip, the selected one at weight 1), with no state machine, and calls
// back when the clip reaches its end. The end is an animation event placed on each clip at
// its length; a looping clip calls back at every pass.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/scene/Behaviour.h"

namespace convoy {

class SimpleAnim : public engine::Behaviour, public engine::IAnimationEventReceiver {
public:
    using Callback = std::function<void()>;
    static constexpr float ANIM_SPEED_RAND_RANGE_MIN = 0.95f;
    static constexpr float ANIM_SPEED_RAND_RANGE_MAX = 1.05f;
    static constexpr const char* END_EVENT_NAME = "SimpleAnim_OnAnimationEnd";

    // Editor-set; read once, on start.
    void SetClipList(std::vector<std::shared_ptr<engine::AnimationClip>> clips) { m_ClipList = std::move(clips); }
    void SetDefaultClipIndex(unsigned int index) { m_DefaultClipIndex = index; }
    void SetPlayOnAwake(bool value) { m_PlayOnAwake = value; }
    const std::vector<std::shared_ptr<engine::AnimationClip>>& ClipList() const { return m_ClipList; }

    const std::shared_ptr<engine::AnimationClip>& Clip() const { return m_Clip; }
    int ClipIndex() const { return m_ClipIndex; }
    bool IsPlaying() const { return m_IsPlaying; }

    // Selects clip `clipIndex` (an index outside the list keeps the previous clip) and plays
    // it from the start, or from where its player stands with `isContinuation`. Before Start
    // has built the mixer there is nothing to play.
    void Play(int clipIndex, Callback endCallback = {}, bool isContinuation = false);
    // Stops the graph and forgets the end callback.
    void Pause();
    void SetSpeed(float speed);
    // The index plays no part: the current clip's speed is set.
    void SetSpeed(int clipIndex, float speed);
    void SetAnimationRandSpeed();

    // Puts an event calling `functionName` at `time` seconds on the clip and returns it;
    // unless `isMulti`, nothing is added (and nothing returned) when the clip already has an
    // event of that name at exactly that time.
    static std::optional<engine::AnimationEvent> AddClipEvent(engine::AnimationClip& clip, const std::string& functionName,
                                                              float time, bool isMulti = false);

    void SimpleAnim_OnAnimationEnd();

    // The graph, for tests and tools; null before Awake and after destruction.
    engine::AnimationGraph* Graph() const { return m_Graph.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;

private:
    unsigned int m_DefaultClipIndex = 0;
    std::vector<std::shared_ptr<engine::AnimationClip>> m_ClipList;
    bool m_PlayOnAwake = false;
    std::unique_ptr<engine::AnimationGraph> m_Graph;
    engine::AnimationMixerPlayable* m_Mixer = nullptr; // owned by m_Graph
    Callback m_EndCallback;
    std::shared_ptr<engine::AnimationClip> m_Clip;
    int m_ClipIndex = 0;
    bool m_IsPlaying = false;
};

} // namespace convoy
