#pragma once
// Base of the interactive widgets (Button, Toggle, Slider, InputField): the interactable
// flag, its colour transition on a target graphic, and pointer state.
//
// A widget is interactable when its own flag is set and every canvas group above allows
// interaction. Its state (normal, highlighted while a pointer is over it, pressed while
// held, selected while it has the selection, disabled) tints the target graphic through a
// short cross-fade. An unset target graphic is taken from the widget's own object the
// first time it is needed, as the editor would fill it in.
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
        Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on);
    // The own flag and the canvas groups above.
    bool IsInteractable() const;

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return m_PointerInside; }
    bool isPointerDown() const { return m_PointerDown; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void EvaluateAndTransition(bool instant);

private:
    bool m_Interactable = true;
    mutable Ref<Graphic> m_TargetGraphic;
    mutable bool m_TargetLookedUp = false;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_HasSelection = false;
    SelectionState m_Applied = SelectionState::Normal;
    bool m_HasApplied = false;
};

} // namespace engine
