#pragma once
// The UI's place in the frame: pointer routing right after input is polled, and the
// canvas update (root rectangles, layout, rectangle reconcile) after LateUpdate, before
// anything is rendered. Installed by the first UI component; an engine reset removes the
// hooks, which is also how the UI notices a reset and forgets its pointer state.
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Canvas;

class UISystem {
public:
    static void EnsureInstalled();

    // Enabled canvases, in the order they were enabled.
    static void RegisterCanvas(Canvas& canvas);
    static void UnregisterCanvas(Canvas& canvas);
    static const std::vector<Ref<Canvas>>& canvases();
};

} // namespace engine
