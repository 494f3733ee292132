#pragma once
// Children in a row or a column. Along the main axis each child gets its minimum size,
// growing towards its preferred size as space allows, then flexible children share what
// is left (childForceExpand makes every child at least flexible 1); across, each child
// fills the inner size up to its preferred size (or the whole size when flexible). With
// childControl off, a child keeps its own size and is only positioned.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

} // namespace engine
