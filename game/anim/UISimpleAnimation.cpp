/*
 * Forwards play and pause requests to a SimpleAnim and tracks playing and paused state beside it.
 * The paused flag links the calls: Play passes it on and lets it decide whether the stored end
 * callback is replaced.
 */
#include "game/anim/UISimpleAnimation.h"

#include "engine/scene/SceneObject.h"

namespace convoy {

void UISimpleAnimation::Awake() {
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<engine::CanvasGroup>();
    if (!m_SimpleAnim) m_SimpleAnim = GetComponent<SimpleAnim>();
}

void UISimpleAnimation::Play(int clipIndex, Callback endCallback) {
    // When resuming, the endCallback argument is ignored, even an empty one.
    if (!m_IsPause) m_EndCallback = std::move(endCallback);
    if (SimpleAnim* anim = m_SimpleAnim.Get()) {
        // Through a handle: the SimpleAnim may sit on another object and outlive this one.
        anim->Play(clipIndex, [self = engine::Ref<UISimpleAnimation>(this)] {
            if (self) self->OnAnimationEnd();
        }, m_IsPause);
    }
    m_IsPlaying = true;
    m_IsPause = false;
}

void UISimpleAnimation::OnAnimationEnd() {
    m_IsPlaying = false;
    // Runs a copy, because the callback may call Play and so replace m_EndCallback while it is
    // still executing.
    if (Callback callback = m_EndCallback) callback();
}

void UISimpleAnimation::Pause() {
    if (SimpleAnim* anim = m_SimpleAnim.Get()) anim->Pause();
    m_IsPause = true;
}

void UISimpleAnimation::Stop() {
    if (SimpleAnim* anim = m_SimpleAnim.Get()) anim->Pause();
    m_IsPause = false;
}

void UISimpleAnimation::SetVisible(bool isVisible) {
    m_IsVisible = isVisible;
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(isVisible ? 1.0f : 0.0f);
}

} // namespace convoy
