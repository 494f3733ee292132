#pragma once
// What drawing cost: the last rendered frame's draw calls and triangles, and the most of
// each over the run since the last reset (a level, say). Backends that draw record each
// frame; with nothing drawing every figure stays zero.
namespace engine {

struct FrameRenderStats {
    int drawCalls = 0;
    long long triangles = 0;
};

struct RunRenderStats {
    long long frames = 0; // frames recorded since the reset
    int maxDrawCalls = 0;
    long long maxTriangles = 0;
};

class RenderStats {
public:
    static const FrameRenderStats& LastFrame();
    static const RunRenderStats& Run();
    // Starts a new run; the last frame's figures stay.
    static void ResetRun();
    // A backend's side, once per rendered frame.
    static void Record(const FrameRenderStats& frame);
    // Both to zero, as before anything was drawn.
    static void Reset();
};

} // namespace engine
