#pragma once
// A SimpleAnim for UI: play a clip with an end callback, pause and resume (a resumed play
// keeps the first play's callback), stop, and show or hide through a canvas group.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "game/anim/SimpleAnim.h"

namespace convoy {

class UISimpleAnimation : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // Editor-set. References left empty are taken from this object on creation, as the
    // editor does when the behaviour is first added.
    void SetCanvasGroup(engine::CanvasGroup* group) { m_CanvasGroup = group; }
    void SetSimpleAnim(SimpleAnim* anim) { m_SimpleAnim = anim; }

    void Play(int clipIndex, Callback endCallback);
    void Pause();
    // Pauses, but the next Play starts over instead of continuing. IsPlaying stays.
    void Stop();
    void SetVisible(bool isVisible);

    bool IsVisible() const { return m_IsVisible; }
    bool IsPlaying() const { return m_IsPlaying; }
    bool IsPause() const { return m_IsPause; }

    void Awake() override;

private:
    void OnAnimationEnd();

    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<SimpleAnim> m_SimpleAnim;
    Callback m_EndCallback;
    bool m_IsVisible = false;
    bool m_IsPlaying = false;
    bool m_IsPause = false;
};

} // namespace convoy
