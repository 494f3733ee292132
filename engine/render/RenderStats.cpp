/*
 * Keeps the latest frame's figures and folds each recorded frame into the run's.
 */
#include "engine/render/RenderStats.h"

#include <algorithm>

namespace engine {

namespace {
FrameRenderStats g_Last;
RunRenderStats g_Run;
} // namespace

const FrameRenderStats& RenderStats::LastFrame() {
    return g_Last;
}

const RunRenderStats& RenderStats::Run() {
    return g_Run;
}

void RenderStats::ResetRun() {
    g_Run = {};
}

void RenderStats::Record(const FrameRenderStats& frame) {
    g_Last = frame;
    ++g_Run.frames;
    // The two maxima may come from different frames: 10 calls with 500 triangles, then 20 with
    // 300, leave 20 and 500.
    g_Run.maxDrawCalls = std::max(g_Run.maxDrawCalls, frame.drawCalls);
    g_Run.maxTriangles = std::max(g_Run.maxTriangles, frame.triangles);
}

void RenderStats::Reset() {
    g_Last = {};
    g_Run = {};
}

} // namespace engine
