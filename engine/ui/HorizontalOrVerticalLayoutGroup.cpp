/*
 * Lays children out in a row or a column. CalcAlongAxis adds up child sizes along the layout
 * direction, or takes the largest across it, and stores the group's totals. SetChildrenAlongAxis
 * reads those totals to share out the real size, so the calculation must run first for the same
 * axis and children. Both take their figures from GetChildSizes, which keeps totals and placement
 * in step.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An uncontrolled child reports its own size as both minimum and preferred, so the layout does not
// resize it. forceExpand still gives it a flexible share, which turns into room around it.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        const LayoutSizes sizes = LayoutUtility::GetSizes(child, axis);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the layout direction: axis 0 of a vertical group or axis 1 of
    // a horizontal one.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (const RectTransform* child : m_RectChildren) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, one more than there are gaps. Sizes 50 and 70 with spacing 10
    // and padding 20 reach 160, then drop to 150. An empty group has nothing to take off.
    if (!alongOtherAxis && !m_RectChildren.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect rect = rectTransform().rect();
    const float size = rect.size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const std::size_t n = m_RectChildren.size();
    // Reversing changes which child is taken next, while positions still advance from the same
    // side.
    auto childAt = [&](std::size_t i) -> RectTransform& {
        return *m_RectChildren[reverseArrangement ? n - 1 - i : i];
    };

    if (alongOtherAxis) {
        const float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (std::size_t i = 0; i < n; ++i) {
            RectTransform& child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // Fills the inner size, but a child with no flexible size stops at its preferred one.
            // With inner 200, minimum 50 and preferred 120 it gets 120, or 200 if flexible.
            const float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(rect, axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, rect, axis, start, required);
            } else {
                const float offsetInCell = (required - child.sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, rect, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    // Spare room either shifts the whole block by the alignment or is split by flexible size: a
    // surplus of 90 over flexible 1 and 2 gives 30 and 60.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos =
                GetStartOffset(rect, axis,
                               GetTotalPreferredSize(axis) -
                                   static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Between the two totals each child takes the same fraction of its own range. Totals of 100
    // and 200 at size 150 give 0.5, so a child ranging from 20 to 60 gets 40. Equal totals keep 0,
    // which avoids dividing by zero.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (std::size_t i = 0; i < n; ++i) {
        RectTransform& child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, rect, axis, pos, childSize);
        } else {
            // Places the unchanged child inside its slot: a slot of 200, a child of 120 and
            // alignment 0.5 shift it by 40.
            const float offsetInCell = (childSize - child.sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, rect, axis, pos + offsetInCell);
        }
        // Advances by the slot and not by the child's own size, so the room given to an
        // uncontrolled child is kept.
        pos += childSize + spacing;
    }
}

} // namespace engine
