#pragma once
// The sizes layout sees for a rectangle, merged over its enabled layout elements.
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Enabled LayoutElement with ignoreLayout on the object.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine
