#pragma once
// Runs layout passes: once per frame for every canvas, or at once on request.
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutRebuilder {
public:
    // A full layout pass over `root` and everything under it (see ILayoutElement.h).
    static void RebuildSubtree(RectTransform& root);
    // The same for several roots in separate trees (neither under another), in turn.
    static void RebuildSubtrees(const std::vector<RectTransform*>& roots);
    // Rebuilds the whole canvas the rectangle is in, as the per-frame pass would.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

} // namespace engine
