/*
 * Builds a playable graph with one mixer input per clip and plays a clip by giving its input
 * weight 1 and the others 0. Awake creates the graph, Start fills it and may begin the default
 * clip, and Play selects, rewinds and stores the end callback. The end event placed on each clip
 * comes back through OnAnimationEvent, which clears the playing flag and runs that callback.
 */
#include "game/anim/SimpleAnim.h"

#include "engine/anim/AnimationPose.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace convoy {

void SimpleAnim::Awake() {
    m_Graph = std::make_unique<engine::AnimationGraph>(sceneObject().name());
}

void SimpleAnim::Start() {
    if (!m_Graph) return;
    const int count = static_cast<int>(m_ClipList.size());
    m_Mixer = &m_Graph->CreateMixer(count);
    for (int i = 0; i < count; ++i) {
        const auto& clip = m_ClipList[static_cast<std::size_t>(i)];
        // Clips are held by shared pointer and the event is stored on the clip itself, so with
        // isMulti false a clip that already has its end event does not get a second one, which
        // would report the end twice.
        if (clip) AddClipEvent(*clip, END_EVENT_NAME, clip->length(), false);
        m_Graph->Connect(m_Graph->CreateClipPlayable(clip), *m_Mixer, i);
    }
    // The clips need an Animator to play on; the object gets one if content left it out.
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) animator = &sceneObject().AddComponent<engine::Animator>();
    m_Graph->CreateOutput("output", animator).SetSourcePlayable(m_Mixer);
    // Drums and riders play their clips for the first time mid-run.
    for (const auto& clip : m_ClipList)
        if (clip) animator->pose().Reserve(*clip);
    // Play needs the mixer, so this comes after the graph is built. A default index outside the
    // list falls back to clip 0.
    if (m_PlayOnAwake)
        Play(m_DefaultClipIndex < m_ClipList.size() ? static_cast<int>(m_DefaultClipIndex) : 0);
}

void SimpleAnim::OnDestroy() {
    if (m_Graph) m_Graph->Destroy();
    m_Graph.reset();
    // The graph owned the mixer, so the raw pointer must not outlive it.
    m_Mixer = nullptr;
}

void SimpleAnim::Play(int clipIndex, Callback endCallback, bool isContinuation) {
    m_IsPlaying = false;
    if (m_Graph && !m_Graph->IsPlaying()) m_Graph->Play();
    if (clipIndex >= 0 && clipIndex < static_cast<int>(m_ClipList.size())) {
        m_ClipIndex = clipIndex;
        m_Clip = m_ClipList[static_cast<std::size_t>(clipIndex)];
    }
    m_EndCallback = std::move(endCallback);
    if (!m_Mixer) return;
    for (int i = 0; i < m_Mixer->GetInputCount(); ++i) {
        engine::AnimationPlayable* input = m_Mixer->GetInput(i);
        if (!input) continue;
        if (!isContinuation) {
            // Written twice so that the jump itself fires no events.
            const double time = i == m_ClipIndex ? 0.0 : input->GetTime();
            input->SetTime(time);
            input->SetTime(time);
        }
        // Each Play puts the speed back to 1, so a custom or random speed has to be set after
        // Play.
        input->SetSpeed(1);
        if (i == m_ClipIndex) {
            m_Mixer->SetInputWeight(i, 1);
            m_IsPlaying = true;
        } else {
            m_Mixer->SetInputWeight(i, 0);
        }
    }
}

void SimpleAnim::Pause() {
    if (m_Graph) m_Graph->Stop();
    // The callback is dropped, so a later Play has to pass it again, even when continuing.
    m_EndCallback = {};
    m_IsPlaying = false;
}

void SimpleAnim::SetSpeed(float speed) {
    if (!m_Mixer || m_ClipIndex >= m_Mixer->GetInputCount()) return;
    if (engine::AnimationPlayable* input = m_Mixer->GetInput(m_ClipIndex)) input->SetSpeed(speed);
}

void SimpleAnim::SetSpeed(int /*clipIndex*/, float speed) {
    SetSpeed(speed);
}

void SimpleAnim::SetAnimationRandSpeed() {
    SetSpeed(engine::Random::Range(ANIM_SPEED_RAND_RANGE_MIN, ANIM_SPEED_RAND_RANGE_MAX));
}

std::optional<engine::AnimationEvent> SimpleAnim::AddClipEvent(engine::AnimationClip& clip,
                                                               const std::string& functionName, float time,
                                                               bool isMulti) {
    if (!isMulti)
        for (const auto& e : clip.events())
            if (e.functionName == functionName && e.time == time) return std::nullopt;
    engine::AnimationEvent e(time, functionName);
    clip.AddEvent(e);
    return e;
}

void SimpleAnim::SimpleAnim_OnAnimationEnd() {
    // Cleared before the callback runs, so a Play made inside it leaves the flag true.
    m_IsPlaying = false;
    // A copy: the callback may play again with a new callback, replacing this one.
    if (Callback callback = m_EndCallback) callback();
}

bool SimpleAnim::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName != END_EVENT_NAME) return false;
    SimpleAnim_OnAnimationEnd();
    return true;
}

} // namespace convoy
