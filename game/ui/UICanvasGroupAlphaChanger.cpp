/*
 * Drives a canvas group's alpha from an interpolator: StartFade arms it, Update copies its value
 * each frame, and SetAlpha overrides it at once.
 */
#include "game/ui/UICanvasGroupAlphaChanger.h"

#include "engine/core/Mathf.h"

namespace convoy {

void UICanvasGroupAlphaChanger::StartFade(float endAlpha, float changeTime) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    // Begins at the alpha now shown, so a fade started midway does not jump.
    _floatLerp.Start(group->alpha(), engine::Mathf::Clamp01(endAlpha), changeTime, nullptr);
    _isFading = true;
}

void UICanvasGroupAlphaChanger::SetAlpha(float alpha) {
    const float value = engine::Mathf::Clamp01(alpha);
    _floatLerp.SetValue(value);
    // _isFading is left alone: the next frame's update sees the stopped interpolator.
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(value);
}

void UICanvasGroupAlphaChanger::Update() {
    if (!_isFading) return;
    _floatLerp.Update();
    // Refreshed before the group check, so the flag follows the interpolator even when the group
    // is gone.
    _isFading = _floatLerp.IsLerp();
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    group->SetAlpha(_floatLerp.Value());
    if (group->alpha() == _floatLerp.EndValue()) EndEvent.Raise();
}

} // namespace convoy
