#pragma once
// The software mixer's output on an SDL audio device: each frame's mixed samples are queued
// to the device. The queue is kept short so sound stays in step with the picture; when the
// game stalls and the queue runs dry the device plays silence until the next frame.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default output device (the SDL audio subsystem must be up); null with `error`.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl"; }
    int sampleRate() const override { return m_SampleRate; }
    bool needsSamples() const override { return true; }
    void Submit(const float* stereo, int frames) override;

private:
    SdlAudioBackend() = default;
    SDL_AudioDeviceID m_Device = 0;
    int m_SampleRate = 48000;
};

} // namespace engine
