#pragma once
// Base of the layout groups: places the object's active children that do not ignore
// layout inside its rectangle less the padding, and reports the sizes its children need.
// Positions are measured from the top-left corner downwards, as layouts are read; the
// children end up anchored at their parent's top-left.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Rect.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return m_TotalMin.x; }
    float preferredWidth() const override { return m_TotalPreferred.x; }
    float flexibleWidth() const override { return m_TotalFlexible.x; }
    float minHeight() const override { return m_TotalMin.y; }
    float preferredHeight() const override { return m_TotalPreferred.y; }
    float flexibleHeight() const override { return m_TotalFlexible.y; }

    // The children laid out by the last pass.
    const std::vector<RectTransform*>& rectChildren() const { return m_RectChildren; }

protected:
    RectTransform& rectTransform() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return m_TotalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_TotalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_TotalFlexible[axis]; }
    // Where content of the given size (padding excluded) starts on the axis of `rect`, the
    // group's own rectangle.
    float GetStartOffset(const Rect& rect, int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // `parentRect` is the group's own rectangle: the children are its children. A pass sets
    // no rectangle of the group itself, so callers work it out once rather than per child.
    static void SetChildAlongAxis(RectTransform& child, const Rect& parentRect, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, const Rect& parentRect, int axis, float pos,
                                  float size);

    std::vector<RectTransform*> m_RectChildren;

private:
    Vector2 m_TotalMin, m_TotalPreferred, m_TotalFlexible;
};

} // namespace engine
