#pragma once
// A value between minValue and maxValue set by pressing or dragging along its track.
//
// The track is the parent rectangle of the handle (or of the fill, or the slider itself).
// Pressing on the handle keeps the grab offset, so the handle does not jump; pressing
// elsewhere on the track moves the value there at once. The fill rectangle stretches from
// the track's start to the value and the handle sits at it. wholeNumbers rounds every
// value (halves to even). Changing min, max or wholeNumbers re-clamps the value, which
// raises onValueChanged when that changes it; onValueChanged is raised only on a change.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Event<float> onValueChanged;

    float minValue() const { return m_MinValue; }
    void SetMinValue(float v);
    float maxValue() const { return m_MaxValue; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool on);
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction d);

    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    RectTransform* fillRect() const { return m_FillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    void Set(float input, bool notify);
    float ClampValue(float input) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag() const;
    int axis() const;
    bool reverse() const;
    RectTransform* TrackRect() const;

    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
    Direction m_Direction = Direction::LeftToRight;
    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    Vector2 m_Offset;
};

} // namespace engine
