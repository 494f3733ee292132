#pragma once
// The render phase of the frame loop: advances particle systems, trails and effects with the
// frame's delta time, then (when the backend needs it or it was asked for) walks every
// enabled renderer on an active object of the loaded scenes into the draw list, once per
// enabled camera in depth order, and hands the list to the backend.
//
// The hook joins the frame loop when the first renderer or camera is made, and again after a
// FrameLoop::Reset removed it. Renderers register themselves; the walk visits that registry
// instead of the scene trees, which gives the same set without a per-frame tree walk.
#include <cstddef>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Renderer;

class RenderSystem {
public:
    // Null restores the null backend.
    static void SetBackend(std::shared_ptr<RenderBackend> backend);
    static RenderBackend& backend();

    // Build the draw list every frame even when the backend does not need it.
    static void SetKeepDrawList(bool on);
    static bool keepDrawList();
    // The list built by the last render phase (or BuildDrawList).
    static const DrawList& drawList();
    // Builds the list now from the current state, without stepping anything.
    static const DrawList& BuildDrawList();

    // The render phase itself; the hook calls it with Time::deltaTime.
    static void RenderFrame(float deltaTime);

    static void EnsureInstalled();
    static std::size_t rendererCount();

private:
    friend class Renderer;
    static void Register(Renderer& renderer);
    static void Unregister(Renderer& renderer);
    static void SetLive(Renderer& renderer, bool live);
    static void CompactRegistry();
};

} // namespace engine
