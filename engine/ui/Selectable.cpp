/*
 * Turns pointer, selection and interactability flags into one state and fades the target graphic
 * to that state's colour. The event handlers only set a flag and then call
 * EvaluateAndTransition(), which does nothing while the state equals the one last applied. That
 * makes it cheap enough for Update() to call each frame. Clearing m_HasApplied forces the next
 * evaluation to go through.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    m_Interactable = on;
    // A press is dropped here, so the widget does not come back as pressed when it is made
    // interactable again.
    if (!on) m_PointerDown = false;
    if (isActiveAndEnabled()) EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::AllowsInteraction(sceneObject()); }

// Looks on the own object once, even if nothing is found. A Graphic added after that has to be
// passed to SetTargetGraphic().
Graphic* Selectable::targetGraphic() const {
    if (!m_TargetGraphic && !m_TargetLookedUp) {
        m_TargetLookedUp = true;
        m_TargetGraphic = GetComponent<Graphic>();
    }
    return m_TargetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_TargetGraphic = graphic;
    m_TargetLookedUp = true;
    // The new graphic has not been tinted yet, so the next evaluation must run even if the state
    // is the same.
    m_HasApplied = false;
}

// The order is the priority: a selected widget under the pointer is Selected, not Highlighted, and
// a disabled one ignores the other flags.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_PointerDown) return SelectionState::Pressed;
    if (m_HasSelection) return SelectionState::Selected;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    const SelectionState state = currentSelectionState();
    if (m_HasApplied && state == m_Applied) return;
    // Recorded before the checks below, so a change to colors or transition shows only at the next
    // change of state.
    m_Applied = state;
    m_HasApplied = true;
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    Color tint = colors.normalColor;
    switch (state) {
    case SelectionState::Normal: tint = colors.normalColor; break;
    case SelectionState::Highlighted: tint = colors.highlightedColor; break;
    case SelectionState::Pressed: tint = colors.pressedColor; break;
    case SelectionState::Selected: tint = colors.selectedColor; break;
    case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    g->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) EventSystem::SetSelectedGameObject(&sceneObject());
    m_PointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_PointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_PointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_PointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    m_HasSelection = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    m_HasSelection = false;
    EvaluateAndTransition(false);
}

void Selectable::OnEnable() {
    // The tint is applied without a fade, so the widget appears in its proper colour at once.
    m_HasApplied = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    m_PointerDown = m_PointerInside = false;
    m_HasApplied = false;
    if (EventSystem::currentSelectedGameObject() == &sceneObject()) EventSystem::SetSelectedGameObject(nullptr);
    // Uses the stored reference rather than targetGraphic(), so disabling never starts a lookup.
    if (Graphic* g = m_TargetGraphic.Get(); g && transition == Transition::ColorTint)
        g->CrossFadeColor(colors.normalColor * colors.colorMultiplier, 0, true, true);
}

// Canvas groups above can change interactability at any time; follow them.
void Selectable::Update() { EvaluateAndTransition(false); }

} // namespace engine
