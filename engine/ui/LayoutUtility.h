#pragma once
// The sizes layout sees for a rectangle, merged over its enabled layout elements.
#include "engine/ui/RectTransform.h"

namespace engine {

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutUtility {
public:
    // The three below together, from one walk over the object's components.
    static LayoutSizes GetSizes(const RectTransform& rect, int axis);
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Enabled LayoutElement with ignoreLayout on the object.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine
