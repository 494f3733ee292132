#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// No device. Mixing is skipped unless capture is on, in which case every submitted frame
// is kept (tests listen to it).
class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(int sampleRate = 48000) : m_SampleRate(sampleRate > 0 ? sampleRate : 48000) {}

    const char* name() const override { return "null"; }
    int sampleRate() const override { return m_SampleRate; }
    bool needsSamples() const override { return m_Capture; }
    void Submit(const float* stereo, int frames) override {
        m_FramesSubmitted += frames;
        if (m_Capture) m_Captured.insert(m_Captured.end(), stereo, stereo + 2 * frames);
    }

    void SetCapture(bool capture) { m_Capture = capture; }
    const std::vector<float>& captured() const { return m_Captured; }
    void ClearCaptured() { m_Captured.clear(); }
    long long framesSubmitted() const { return m_FramesSubmitted; }

private:
    int m_SampleRate;
    bool m_Capture = false;
    std::vector<float> m_Captured;
    long long m_FramesSubmitted = 0;
};

} // namespace engine
