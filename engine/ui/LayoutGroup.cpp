/*
 * Gathers the children a layout group arranges, keeps the totals it reports for each axis and
 * turns positions measured from the top-left into child placements. The horizontal calculation
 * must come first in a pass, because it alone rebuilds the child list here. Axis 0 is width and
 * axis 1 height throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& LayoutGroup::rectTransform() const {
    return RectTransform::Of(sceneObject());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_RectChildren.clear();
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        SceneObject& child = t.GetChild(i)->sceneObject();
        if (!child.activeInHierarchy()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt || LayoutUtility::IgnoresLayout(*rt)) continue;
        m_RectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_TotalMin[axis] = totalMin;
    m_TotalPreferred[axis] = totalPreferred;
    m_TotalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

float LayoutGroup::GetStartOffset(const Rect& rect, int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rect.size()[axis];
    const float surplus = available - required;
    // With width 200, padding 10 on both sides and content 100, the surplus is 80; an alignment
    // fraction of 0.5 starts the content at 50. Content that is too large makes the surplus
    // negative and moves the start back.
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, const Rect& parentRect, int axis, float pos) {
    SetChildAlongAxis(child, parentRect, axis, pos, child.sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, const Rect& parentRect, int axis, float pos,
                                    float size) {
    // Anchored at the parent's top-left: x grows right from the left edge, y down from the top.
    const float pivot = child.pivot()[axis];
    // The offset locates the pivot, not the edge. For pos 10, size 40 and pivot 0.25, x is 20,
    // while y is -40, as the pivot counts from the bottom.
    child.PlaceAlongAxisWithin(parentRect, Vector2::up, axis, size,
                               axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot));
}

} // namespace engine
