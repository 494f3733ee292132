#pragma once
// The software mixer's output through Web Audio: each frame's mixed samples become a short
// buffer scheduled right after the one before, a little ahead of the playing position so
// that a late frame does not gap. Browsers keep an audio context suspended until the first
// touch or key on the page; the page resumes it then, and until it runs the samples are
// dropped rather than piled up.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class WebAudioBackend final : public AudioBackend {
public:
    // Null with `error` when the browser has no Web Audio.
    static std::unique_ptr<WebAudioBackend> Open(std::string& error);
    ~WebAudioBackend() override;

    const char* name() const override { return "webaudio"; }
    int sampleRate() const override { return m_SampleRate; }
    bool needsSamples() const override { return true; }
    void Submit(const float* stereo, int frames) override;

    // Stops and restarts output while the page is hidden.
    void Pause(bool paused);

private:
    WebAudioBackend() = default;
    int m_SampleRate = 48000;
};

} // namespace engine
