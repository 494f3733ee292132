#include "engine/platform/desktop/DesktopPlatform.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "engine/platform/desktop/SdlAudioBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

namespace {

constexpr int kDefaultFrameRate = 60;
constexpr int kPausedFrameRate = 15;

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool audio = false;
    ~SdlSession() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_Quit();
    }
};

// Every library loaded by the time the GL context exists (the GL driver among them) stays
// loaded for the rest of the process. SDL unloads the driver when the window goes, and with
// it the driver's record of what it still holds, which then reads as leaked; a second window
// would also load it all again.
void PinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// ALSA's library prints its own lines to stderr for every device it fails to open (a
// machine without a sound card gets a screenful). Its handler is set to a silent one before
// SDL tries it, so a missing device is the one warning below.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaMessage);
}

// Screen size, dpi and the input scale follow the window; returns the drawable size.
void FollowWindow(SDL_Window* window, DesktopInput& input, int& drawW, int& drawH) {
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window, &winW, &winH);
    SDL_GL_GetDrawableSize(window, &drawW, &drawH);
    input.SetSizes(winW, winH, drawW, drawH);
    if (drawW != Screen::width() || drawH != Screen::height()) {
        Screen::SetResolution(drawW, drawH);
        float ddpi = 0;
        const int display = SDL_GetWindowDisplayIndex(window);
        const float density = winW > 0 ? static_cast<float>(drawW) / static_cast<float>(winW) : 1.0f;
        Screen::SetDpi(display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0
                           ? ddpi * density
                           : Screen::kDefaultDpi * density);
    }
}

// Shrinks width x height, keeping its shape, until it fits room x roomHeight.
void FitInside(int& width, int& height, int roomWidth, int roomHeight) {
    if (roomWidth <= 0 || roomHeight <= 0) return;
    const float fit = std::min({1.0f, static_cast<float>(roomWidth) / static_cast<float>(width),
                                static_cast<float>(roomHeight) / static_cast<float>(height)});
    width = std::max(1, static_cast<int>(static_cast<float>(width) * fit));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * fit));
}

// Full screen through the window manager when there is one. A bare X server has none to
// grow the window, and SDL would then lay the picture out for a screen the window does not
// fill: the window is made a borderless one over the display instead. A managed, framed
// window knows its frame; that tells the two apart. Returns whether it covered.
bool EnterFullscreen(SDL_Window* window) {
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool managed = SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
                         top + left + bottom + right > 0;
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window);
    if (managed || index < 0 || SDL_GetDisplayBounds(index, &display) != 0) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return false;
    }
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    return true;
}

// Back to the windowed size, asked for again: where no window manager restores it, the window
// would keep a full-screen size it no longer has, and the buttons would be laid out for it.
void LeaveFullscreen(SDL_Window* window, bool& cover, int windowedW, int windowedH) {
    if (cover)
        SDL_SetWindowBordered(window, SDL_TRUE);
    else
        SDL_SetWindowFullscreen(window, 0);
    cover = false;
    SDL_SetWindowSize(window, windowedW, windowedH);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

} // namespace

DesktopPlatform::Result DesktopPlatform::Run(const Config& config) {
    Result result;
    // Touches are touches and the mouse is the mouse: no synthetic copies either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        result.error = std::string("cannot start SDL video: ") + SDL_GetError();
        return result;
    }
    SdlSession sdl;
    // Without a display SDL quietly falls back to drawing nowhere; a player would get a
    // running game and no window. Only someone who asked for that driver gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        result.error = "no display to open a window on";
        return result;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The window opens at the size asked for; only a desktop too small for it shrinks it,
    // keeping its shape.
    int width = Screen::width(), height = Screen::height();
    SDL_Rect usable{};
    const bool offscreen = driver == "offscreen" || driver == "dummy"; // no desktop to fit
    const bool haveUsable =
        !offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (haveUsable) FitInside(width, height, usable.w, usable.h);
    sdl.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
    if (!sdl.window) {
        result.error = std::string("cannot open a window: ") + SDL_GetError();
        return result;
    }
    // A window manager's frame takes room too; once it is known, the framed window must fit.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (haveUsable && SDL_GetWindowBordersSize(sdl.window, &top, &left, &bottom, &right) == 0) {
        int w = width, h = height;
        FitInside(w, h, usable.w - left - right, usable.h - top - bottom);
        if (w != width || h != height) {
            width = w;
            height = h;
            SDL_SetWindowSize(sdl.window, width, height);
            SDL_SetWindowPosition(sdl.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    sdl.context = SDL_GL_CreateContext(sdl.window);
    if (!sdl.context) {
        result.error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return result;
    }
    SDL_GL_SetSwapInterval(0);
    PinLoadedLibraries();

    std::vector<std::string> searched;
    const std::string font = FindGameFont(searched);
    if (font.empty()) {
        std::string where;
        for (const auto& s : searched)
            where += (where.empty() ? "" : ", ") + s;
        Log::Error("gl: no font for text (looked in " + where + ")");
    }
    std::shared_ptr<gl::GlRenderBackend> backend = gl::GlRenderBackend::Create(font, result.error);
    if (!backend) return result;
    result.opened = true;
    RenderSystem::SetBackend(backend);

    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        sdl.audio = true;
        std::string error;
        if (auto audio = SdlAudioBackend::Open(error))
            AudioMixer::Get().SetBackend(std::move(audio));
        else
            Log::Warning("audio: no output device (" + error + "), playing silent");
    } else {
        Log::Warning(std::string("audio: no audio subsystem (") + SDL_GetError() + "), playing silent");
    }

    DesktopInput input;
    int drawW = 0, drawH = 0;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto titleClock = last;
    int titleFrames = 0;
    // A full-screen start opens the window first and goes full screen a few frames later,
    // once a window manager (if any) has framed it: that frame says which way to go.
    constexpr long long kFullscreenStartFrame = 5;
    bool fullscreen = false;
    bool cover = false; // full screen is a borderless window over the display (no window manager)
    // The last windowed size: full screen is left for it, and the next launch opens at it.
    int windowedW = width, windowedH = height;
    while (config.maxFrames < 0 || result.frames < config.maxFrames) {
        const auto frameStart = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (input.Handle(e) == DesktopInput::Request::ToggleFullscreen) {
                fullscreen = !fullscreen;
                if (fullscreen)
                    cover = EnterFullscreen(sdl.window);
                else
                    LeaveFullscreen(sdl.window, cover, windowedW, windowedH);
            }
        }
        if (config.fullscreen && result.frames == kFullscreenStartFrame && !fullscreen) {
            fullscreen = true;
            cover = EnterFullscreen(sdl.window);
        }
        if (!fullscreen && !(SDL_GetWindowFlags(sdl.window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)))
            SDL_GetWindowSize(sdl.window, &windowedW, &windowedH);
        if (Application::quitRequested()) break;
        if (config.shouldStop && config.shouldStop()) break;
        FollowWindow(sdl.window, input, drawW, drawH);
        DesktopInput::Configure();
        backend->SetTarget(0, drawW, drawH);

        const float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        FrameLoop::Step(result.frames == 0 ? 1.0f / kDefaultFrameRate : dt);
        ++result.frames;
        if (CaptureIfDue(config.screenshot, result.frames, *backend) && config.screenshot &&
            result.frames == config.screenshot.frame)
            result.captured = true;
        SDL_GL_SwapWindow(sdl.window);
        if (config.afterFrame) config.afterFrame(result.frames);

        ++titleFrames;
        if (frameStart - titleClock >= std::chrono::seconds(1)) {
            const gl::FrameStats& s = backend->lastFrame();
            char title[160];
            std::snprintf(title, sizeof title, "%s - %d fps, %d draw calls, %lld triangles%s",
                          config.title.c_str(), titleFrames, s.drawCalls, s.triangles,
                          AudioMixer::Get().mute() ? ", muted" : "");
            SDL_SetWindowTitle(sdl.window, title);
            titleFrames = 0;
            titleClock = frameStart;
        }

        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : kDefaultFrameRate;
        // Nothing moves while paused; a slow redraw keeps the window alive for less.
        if (input.paused()) fps = std::min(fps, kPausedFrameRate);
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(1.0 / fps)));
    }
    if (config.screenshot && !result.captured && result.frames < config.screenshot.frame)
        Log::Error("screenshot: the run ended after " + std::to_string(result.frames) +
                   " frames, before frame " + std::to_string(config.screenshot.frame));

    result.windowWidth = windowedW;
    result.windowHeight = windowedH;
    result.fullscreen = fullscreen || (config.fullscreen && result.frames < kFullscreenStartFrame);
    RenderSystem::SetBackend(nullptr);
    backend.reset();
    AudioMixer::Get().SetBackend(nullptr);
    return result;
}

} // namespace engine
