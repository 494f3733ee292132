#include "engine/platform/web/WebAudioBackend.h"

#include <emscripten.h>

namespace engine {

namespace {

// Returns the context's sample rate, 0 without Web Audio.
// clang-format off
EM_JS(int, convoy_audio_open, (), {
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return 0;
    const ctx = new AudioContextType({latencyHint : "interactive"});
    Module.convoyAudio = {ctx : ctx, next : 0};
    // Browsers start the context suspended until the player touches the page.
    const resume = () => {
        if (ctx.state !== "running" && !Module.convoyAudio.paused) ctx.resume();
    };
    for (const type of ["touchstart", "touchend", "mousedown", "keydown"])
        window.addEventListener(type, resume, {capture : true, passive : true});
    return ctx.sampleRate | 0;
});
// clang-format on

// clang-format off
EM_JS(void, convoy_audio_submit, (const float* stereo, int frames), {
    const a = Module.convoyAudio;
    if (!a || a.ctx.state !== "running") return;
    const ctx = a.ctx;
    // About two frames ahead: late frames do not gap, and sound stays with the picture.
    const lead = 0.04;
    const now = ctx.currentTime;
    if (a.next < now + 0.005 || a.next > now + 4 * lead) a.next = now + lead;
    const buffer = ctx.createBuffer(2, frames, ctx.sampleRate);
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    const base = stereo >> 2;
    for (let i = 0; i < frames; ++i) {
        left[i] = HEAPF32[base + 2 * i];
        right[i] = HEAPF32[base + 2 * i + 1];
    }
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(ctx.destination);
    source.start(a.next);
    a.next += frames / ctx.sampleRate;
});
// clang-format on

// clang-format off
EM_JS(void, convoy_audio_pause, (int paused), {
    const a = Module.convoyAudio;
    if (!a) return;
    a.paused = !!paused;
    if (paused)
        a.ctx.suspend();
    else
        a.ctx.resume();
});
// clang-format on

// clang-format off
EM_JS(void, convoy_audio_close, (), {
    if (Module.convoyAudio) Module.convoyAudio.ctx.close();
    Module.convoyAudio = null;
});
// clang-format on

} // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::Open(std::string& error) {
    const int rate = convoy_audio_open();
    if (rate <= 0) {
        error = "this browser has no Web Audio";
        return nullptr;
    }
    std::unique_ptr<WebAudioBackend> backend(new WebAudioBackend());
    backend->m_SampleRate = rate;
    return backend;
}

WebAudioBackend::~WebAudioBackend() {
    convoy_audio_close();
}

void WebAudioBackend::Submit(const float* stereo, int frames) {
    if (frames > 0) convoy_audio_submit(stereo, frames);
}

void WebAudioBackend::Pause(bool paused) {
    convoy_audio_pause(paused ? 1 : 0);
}

} // namespace engine
