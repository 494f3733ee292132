#pragma once
// Runs layout passes: once per frame for every canvas, or at once on request.
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutRebuilder {
public:
    // A full layout pass over `root` and everything under it (see ILayoutElement.h).
    static void RebuildSubtree(RectTransform& root);
    // Rebuilds the whole canvas the rectangle is in, as the per-frame pass would.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

} // namespace engine
