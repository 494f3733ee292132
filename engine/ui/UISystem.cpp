/*
 * Ties the UI to the frame loop and holds the list of registered canvases. Registering or listing
 * canvases first makes sure that the hooks are in place.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
std::uint64_t g_PointerHook = 0;
std::uint64_t g_CanvasHook = 0;
std::vector<Ref<Canvas>> g_Canvases;
} // namespace

void UISystem::EnsureInstalled() {
    if (FrameLoop::HasHook(g_PointerHook)) return;
    // Either first use or the engine was reset: start from nothing.
    g_Canvases.clear();
    EventSystem::Reset();
    // The old canvas hook may still be there when the pointer hook is gone; removing it avoids two
    // canvas updates per frame.
    FrameLoop::RemoveHook(g_CanvasHook);
    g_PointerHook = FrameLoop::AddHook(FramePhase::PollInput, [] { EventSystem::Process(); });
    g_CanvasHook = FrameLoop::AddHook(FramePhase::AfterLateUpdate, [] { Canvas::ForceUpdateCanvases(); });
}

void UISystem::RegisterCanvas(Canvas& canvas) {
    EnsureInstalled();
    Ref<Canvas> ref(canvas);
    if (std::find(g_Canvases.begin(), g_Canvases.end(), ref) == g_Canvases.end()) g_Canvases.push_back(ref);
}

void UISystem::UnregisterCanvas(Canvas& canvas) {
    Ref<Canvas> ref(canvas);
    // Also sweeps out references whose canvas no longer exists.
    std::erase_if(g_Canvases, [&](const Ref<Canvas>& c) { return c == ref || !c; });
}

// Returns the live list, which registering or unregistering a canvas changes, so do not do either
// while iterating over it.
const std::vector<Ref<Canvas>>& UISystem::canvases() {
    EnsureInstalled();
    std::erase_if(g_Canvases, [](const Ref<Canvas>& c) { return !c; });
    return g_Canvases;
}

} // namespace engine
