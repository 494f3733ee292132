#pragma once
// Fades one screen's canvas group to an alpha over a time, or sets it at once.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "game/anim/FloatLerp.h"

namespace convoy {

class UICanvasGroupAlphaChanger : public engine::Behaviour {
public:
    // Raised when a fade reaches its end value.
    engine::Event<> EndEvent;

    void StartFade(float endAlpha, float changeTime);
    void SetAlpha(float alpha);
    bool IsFading() const { return _isFading; }
    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    // Editor-set.
    void SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }

    void Update() override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    FloatLerp _floatLerp;
    bool _isFading = false;
};

} // namespace convoy
