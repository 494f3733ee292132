#pragma once
// An on/off switch flipped by a click. Its check-mark graphic shows while on (faded in
// and out, or at once). onValueChanged is raised only when the value really changes.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    Event<bool> onValueChanged;
    ToggleTransition toggleTransition = ToggleTransition::Fade;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    void PlayEffect(bool instant);

    bool m_IsOn = true;
    Ref<Graphic> m_Graphic;
};

} // namespace engine
