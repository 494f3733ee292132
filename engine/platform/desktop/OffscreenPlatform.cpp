/*
 * Runs the headless loop with its frames drawn into an off-screen GL context. Run makes the
 * context and the backend, hangs the capture work on a copy of the loop's afterFrame hook and
 * hands that copy to HeadlessPlatform. When either cannot be made, the loop runs undrawn with the
 * caller's config.
 */
#include "engine/platform/desktop/OffscreenPlatform.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/OffscreenContext.h"

namespace engine {

OffscreenPlatform::Result OffscreenPlatform::Run(const HeadlessPlatform::Config& config,
                                                 const ScreenshotRequest& screenshot) {
    Result result;
    std::string error;
    auto context = gl::OffscreenContext::Create(Screen::width(), Screen::height(), error);
    std::shared_ptr<gl::GlRenderBackend> backend;
    if (context) {
        std::vector<std::string> searched;
        const std::string font = FindGameFont(searched);
        if (font.empty()) {
            std::string where;
            for (const auto& s : searched)
                where += (where.empty() ? "" : ", ") + s;
            Log::Error("gl: no font for text (looked in " + where + ")");
        }
        backend = gl::GlRenderBackend::Create(font, error);
    }
    // A missing context leaves the backend null as well, so this one test covers both failures,
    // with `error` passed to whichever step failed.
    if (!backend) {
        Log::Error("offscreen: cannot render without a display: " + error + "; running undrawn");
        result.frames = HeadlessPlatform::Run(config);
        return result;
    }
    result.rendered = true;
    backend->SetTarget(context->framebuffer(), context->width(), context->height());
    RenderSystem::SetBackend(backend);

    HeadlessPlatform::Config c = config;
    c.afterFrame = [&](long long frame) {
        context->EndFrame();
        if (CaptureIfDue(screenshot, frame, *backend) && screenshot && frame == screenshot.frame)
            result.captured = true;
        // The game may change the screen size; the next frame draws at the new one.
        context->Resize(Screen::width(), Screen::height());
        backend->SetTarget(context->framebuffer(), context->width(), context->height());
        if (config.afterFrame) config.afterFrame(frame);
    };
    result.frames = HeadlessPlatform::Run(c);
    // A request for frame 10 in a run of 4 frames is reported here; a failed write at frame 10 is
    // logged by CaptureIfDue instead.
    if (screenshot && !result.captured && result.frames < screenshot.frame)
        Log::Error("screenshot: the run ended after " + std::to_string(result.frames) +
                   " frames, before frame " + std::to_string(screenshot.frame));
    // The backend is let go while `context` still exists, since deleting GL objects needs a live
    // context.
    RenderSystem::SetBackend(nullptr);
    backend.reset();
    return result;
}

} // namespace engine
