/*
 * Maps a pointer position on the track to a value, and the value back to the anchors of the fill
 * and handle. A press or drag goes through UpdateDrag(), SetNormalizedValue() and Set(), which
 * clamps, stores, redraws and then notifies. The fill and handle are placed purely by anchors, so
 * they follow a resized track without further work here. Direction matters only through axis() and
 * reverse().
 */
#include "engine/ui/Slider.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Without a canvas the result is null, which the rectangle queries take as the overlay convention.
const Camera* EventCameraOf(const Component& c) {
    const Canvas* canvas = c.GetComponentInParent<Canvas>();
    return canvas ? canvas->eventCamera() : nullptr;
}
} // namespace

int Slider::axis() const {
    return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1;
}
bool Slider::reverse() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }

// With a range of 0 to 10 and whole numbers, 12 becomes 10 and 3.7 becomes 4.
float Slider::ClampValue(float input) const {
    float v = Mathf::Clamp(input, m_MinValue, m_MaxValue);
    if (m_WholeNumbers) v = Mathf::Round(v);
    return v;
}

float Slider::value() const { return m_WholeNumbers ? Mathf::Round(m_Value) : m_Value; }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float input, bool notify) {
    const float v = ClampValue(input);
    if (m_Value == v) return;
    m_Value = v;
    // Value and visuals are both up to date before listeners run, so a listener can read the
    // slider back or set it again.
    UpdateVisuals();
    if (notify) onValueChanged.Raise(v);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to give; 0 puts the handle at the start.
    if (Mathf::Approximately(m_MinValue, m_MaxValue)) return 0;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(m_MinValue, m_MaxValue, v)); }

void Slider::SetMinValue(float v) {
    if (m_MinValue == v) return;
    m_MinValue = v;
    Set(m_Value, true);
    // Needed even when the value stays, because its fraction changes: with a value of 5 and a
    // minimum of 0, raising the maximum from 10 to 20 moves the handle from 0.5 to 0.25. The other
    // range setters do the same.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    if (m_MaxValue == v) return;
    m_MaxValue = v;
    Set(m_Value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    if (m_WholeNumbers == on) return;
    m_WholeNumbers = on;
    Set(m_Value, true);
    UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
    m_Direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    m_FillRect = rect;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
    m_HandleRect = rect;
    UpdateVisuals();
}

// At a fraction of 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The handle has both
// anchors at 0.3 (or 0.7) along the axis and is stretched between 0 and 1 across it.
void Slider::UpdateVisuals() {
    const int a = axis();
    const float nv = normalizedValue();
    if (RectTransform* fill = m_FillRect.Get()) {
        Vector2 lo = Vector2::zero, hi = Vector2::one;
        if (reverse())
            lo[a] = 1 - nv;
        else
            hi[a] = nv;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        Vector2 lo = Vector2::zero, hi = Vector2::one;
        lo[a] = hi[a] = reverse() ? 1 - nv : nv;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

RectTransform* Slider::TrackRect() const {
    if (RectTransform* h = m_HandleRect.Get(); h && h->parentRectTransform()) return h->parentRectTransform();
    if (RectTransform* f = m_FillRect.Get(); f && f->parentRectTransform()) return f->parentRectTransform();
    return GetComponent<RectTransform>();
}

bool Slider::MayDrag() const { return isActiveAndEnabled() && IsInteractable(); }

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* track = TrackRect();
    if (!track) return;
    const int a = axis();
    const Rect r = track->rect();
    // A track without length would mean dividing by zero.
    if (r.size()[a] <= 0) return;
    Vector2 local;
    if (!track->ScreenPointToLocalPoint(eventData.position, EventCameraOf(*this), local)) return;
    // From pivot-relative to measured from the minimum corner. On a track 200 wide with a centred
    // pivot, local x -50 becomes 50 and t is 0.25, or 0.75 when reversed. m_Offset then takes off
    // the distance between grab point and handle centre.
    local -= r.position();
    const float t = Mathf::Clamp01((local - m_Offset)[a] / r.size()[a]);
    SetNormalizedValue(reverse() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag()) return;
    Selectable::OnPointerDown(eventData);
    // Cleared on each press, or a press on the track would reuse the offset of an earlier grab.
    m_Offset = Vector2::zero;
    RectTransform* handle = m_HandleRect.Get();
    Vector2 local;
    if (handle && handle->ContainsScreenPoint(eventData.position, EventCameraOf(*this)) &&
        handle->ScreenPointToLocalPoint(eventData.position, EventCameraOf(*this), local)) {
        // Grabbed the handle: keep the grab point under the finger.
        m_Offset = local - handle->rect().center();
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on each event, so a drag stops having effect once the slider is disabled midway.
    if (MayDrag()) UpdateDrag(eventData);
}

// A slider follows the finger from the first pixel.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a stored value into range without raising the event. Set() returns early when nothing
    // changes, so the visuals are refreshed separately.
    Set(m_Value, false);
    UpdateVisuals();
}

} // namespace engine
