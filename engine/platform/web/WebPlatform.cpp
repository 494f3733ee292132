/*
 * Runs the game inside the browser's frame callbacks, with all state of a run in one
 * heap-allocated Session that outlives the call to Start. Start has Open create the WebGL context,
 * render backend, audio and input hooks, then registers Frame and returns. Frame checks for the
 * end of the run, skips callbacks that come too early, fits the buffer to the canvas and steps the
 * game. When the run is over, End takes the parts down and reports the result through the finished
 * callback.
 */
#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Rect.h"
#include "engine/input/Screen.h"
#include "engine/io/Resources.h"
#include "engine/platform/web/WebAudioBackend.h"
#include "engine/platform/web/WebInput.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/scene/FrameLoop.h"
#include "engine/sdk/Haptics.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kDefaultFrameRate = 60;

// The page's safe-area insets in CSS pixels: top, right, bottom, left.
// clang-format off
EM_JS(void, convoy_safe_area_insets, (double* insets), {
    let probe = document.getElementById("convoy-safe-area");
    if (!probe) {
        // Script cannot read env() values directly, so a hidden element takes them as padding and
        // its computed style gives them in pixels. It is made once and found by its id afterwards.
        probe = document.createElement("div");
        probe.id = "convoy-safe-area";
        probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
                              "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
                              "env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    const sides = [ "paddingTop", "paddingRight", "paddingBottom", "paddingLeft" ];
    for (let i = 0; i < 4; ++i)
        HEAPF64[(insets >> 3) + i] = parseFloat(style[sides[i]]) || 0;
});
// clang-format on

// clang-format off
EM_JS(void, convoy_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

struct Session {
    HeadlessPlatform::Config loop;
    bool fixedFrameTime = false;
    std::function<void(const PlatformRun&)> finished;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::shared_ptr<gl::GlRenderBackend> backend;
    WebAudioBackend* audio = nullptr; // owned by the mixer
    WebInput input;
    PlatformRun run;
    // Time of the last frame that ran, in seconds.
    double last = 0;
    // Zero until the first FollowCanvas, whose sizes are at least 1, so the first frame always
    // does the full setup.
    int width = 0, height = 0;
};

// Null when no run is open. Frame relies on it being set; OnVisibility checks it.
Session* g_Session = nullptr;

// The drawing buffer follows the canvas's CSS size times the device pixel ratio.
void FollowCanvas(Session& s) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    // Done before the early return, because the CSS size can change while the rounded pixel size
    // stays the same.
    s.input.SetSizes(cssW, cssH, w, h);
    // Setting a canvas's size clears it, even to the same value, so this is done only on a real
    // change.
    if (w == s.width && h == s.height) return;
    s.width = w;
    s.height = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    Screen::SetResolution(w, h);
    Screen::SetDpi(static_cast<float>(Screen::kDefaultDpi * ratio)); // a CSS pixel is 1/96 inch
    double insets[4] = {};
    convoy_safe_area_insets(insets);
    // Scaled by the rounded buffer size, not the raw ratio, so insets match real pixels. With 844
    // CSS pixels high and 2532 in the buffer, insets of 47 at the top and 34 at the bottom become
    // 141 and 102, leaving a height of 2289 that starts at y = 102.
    const double sx = cssW > 0 ? w / cssW : 1, sy = cssH > 0 ? h / cssH : 1;
    const double left = insets[3] * sx, right = insets[1] * sx, top = insets[0] * sy, bottom = insets[2] * sy;
    Screen::SetSafeArea(Rect(static_cast<float>(left), static_cast<float>(bottom),
                             static_cast<float>(std::max(0.0, w - left - right)),
                             static_cast<float>(std::max(0.0, h - top - bottom))));
}

// The backend is let go before its context is destroyed, while its GL objects can still be freed.
// The callback and the result are taken out of the session before the delete, and the callback
// runs last, when no session is left.
void End() {
    Session* s = g_Session;
    g_Session = nullptr;
    emscripten_cancel_main_loop();
    RenderSystem::SetBackend(nullptr);
    s->backend.reset();
    AudioMixer::Get().SetBackend(nullptr);
    Haptics::SetDeviceHook(nullptr);
    if (s->context > 0) emscripten_webgl_destroy_context(s->context);
    auto finished = std::move(s->finished);
    const PlatformRun run = s->run;
    delete s;
    finished(run);
}

void Frame() {
    Session& s = *g_Session;
    const auto& loop = s.loop;
    // Tested before the frame-rate check, so a quit is noticed even on a skipped callback. A
    // negative maxFrames means no limit; 0 ends the run before its first frame.
    if (Application::quitRequested() || (loop.shouldStop && loop.shouldStop()) ||
        (loop.maxFrames >= 0 && s.run.frames >= loop.maxFrames)) {
        End();
        return;
    }
    const double now = emscripten_get_now() / 1000.0;
    // A display faster than the game's frame rate gets frames skipped, not a faster game.
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : kDefaultFrameRate;
    // The 0.9 leaves room for jitter. At 60 frames a second the least gap is 15 ms: a 60 Hz
    // display's 16.7 ms passes, while a 120 Hz display's 8.3 ms is skipped and its next callback
    // runs. A skip leaves s.last alone, so dt still covers the whole time.
    if (s.run.frames > 0 && now - s.last < 0.9 / fps) return;
    const float dt = s.fixedFrameTime    ? loop.frameDt
                     : s.run.frames == 0 ? 1.0f / kDefaultFrameRate
                                         : static_cast<float>(now - s.last);
    s.last = now;

    FollowCanvas(s);
    WebInput::Configure();
    s.backend->SetTarget(0, s.width, s.height);
    FrameLoop::Step(dt);
    ++s.run.frames;
    if (loop.afterFrame) loop.afterFrame(s.run.frames);
    // After the step and afterFrame, so that writes made in either can go into this copy.
    WebStorage::AfterFrame();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!g_Session) return EM_FALSE;
    const bool hidden = e->hidden != 0;
    g_Session->input.SetHidden(hidden);
    if (g_Session->audio) g_Session->audio->Pause(hidden);
    // The page may never come back: what was written goes to IndexedDB now.
    if (hidden) WebStorage::AfterFrame();
    return EM_FALSE;
}

bool Fail(Session* s, const std::string& error) {
    s->run.started = false;
    s->run.error = error;
    return false;
}

// Only a missing context or backend stops the run; without a font or audio it goes on with a log
// entry. On failure Start does the cleaning up.
bool Open(Session* s) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    s->context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (s->context <= 0) return Fail(s, "this browser has no WebGL 2");
    // The backend's GL calls go to the current context, so this comes before Create.
    emscripten_webgl_make_context_current(s->context);

    std::vector<std::string> searched;
    if (!Resources::Root().empty()) searched.push_back(Resources::Root() + "/../fonts/DejaVuSans-Bold.ttf");
    const std::string font = gl::FindFontFile(searched);
    if (font.empty())
        Log::Error("gl: no font for text (looked in " + (searched.empty() ? "" : searched[0]) + ")");
    std::string error;
    s->backend = gl::GlRenderBackend::Create(font, error, gl::kWebShaderVersion);
    if (!s->backend) return Fail(s, error);
    RenderSystem::SetBackend(s->backend);

    if (auto audio = WebAudioBackend::Open(error)) {
        // Taken before the move below empties the local pointer.
        s->audio = audio.get();
        AudioMixer::Get().SetBackend(std::move(audio));
    } else {
        Log::Warning("audio: " + error + ", playing silent");
    }
    Haptics::SetDeviceHook([](float strength) {
        // Strength 0 gives 15 ms, 0.5 gives 33 and 1 gives 50; values outside 0 to 1 are clamped.
        convoy_vibrate(static_cast<int>(std::lround(15 + 35 * std::clamp(strength, 0.0f, 1.0f))));
    });
    // Past the last failing return, so a session that Start deletes after a failure was never
    // registered for events.
    s->input.Install(kCanvas);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    WebStorage::Start(Application::persistentDataPath());
    return true;
}

} // namespace

// `finished` must hold a function, since it is called unchecked. When opening fails it is called
// before Start returns, otherwise from a later frame.
void WebPlatform::Start(const HeadlessPlatform::Config& loop, bool fixedFrameTime,
                        std::function<void(const PlatformRun&)> finished) {
    auto* s = new Session();
    s->loop = loop;
    s->fixedFrameTime = fixedFrameTime;
    s->finished = std::move(finished);
    if (!Open(s)) {
        Log::Error("web: " + s->run.error);
        auto done = std::move(s->finished);
        const PlatformRun run = s->run;
        RenderSystem::SetBackend(nullptr);
        if (s->context > 0) emscripten_webgl_destroy_context(s->context);
        delete s;
        done(run);
        return;
    }
    g_Session = s;
    // A page opened in a background tab sends no change event for being hidden already, so the
    // state is asked for once. g_Session must be set by then, or OnVisibility would ignore it.
    EmscriptenVisibilityChangeEvent v{};
    if (emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS && v.hidden)
        OnVisibility(0, &v, nullptr);
    // Frames come from requestAnimationFrame; the call returns at once.
    emscripten_set_main_loop(Frame, 0, 0);
}

} // namespace engine
