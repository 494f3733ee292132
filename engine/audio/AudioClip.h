#pragma once
// A sound: interleaved float samples in [-1, 1] at a sample rate. Clips are shared assets
// (std::shared_ptr); playback state lives in the mixer's voices, never in the clip.
// Content makes clips procedurally (AudioSynth) or loads WAV files (WavFile).
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // `interleaved` holds frames of `channels` samples each; a trailing partial frame is dropped.
    AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency);

    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency);

    const std::string& name() const { return m_Name; }
    int channels() const { return m_Channels; }
    int frequency() const { return m_Frequency; }
    // Frames (samples per channel).
    int samples() const { return m_Frames; }
    // Seconds.
    float length() const { return m_Frequency > 0 ? static_cast<float>(m_Frames) / static_cast<float>(m_Frequency) : 0.0f; }

    const std::vector<float>& data() const { return m_Data; }
    // Sample of one channel at a frame; 0 outside the clip.
    float Sample(int frame, int channel) const {
        if (frame < 0 || frame >= m_Frames || channel < 0 || channel >= m_Channels) return 0.0f;
        return m_Data[static_cast<std::size_t>(frame) * static_cast<std::size_t>(m_Channels) +
                      static_cast<std::size_t>(channel)];
    }

    // Interleaved copies from and into the clip starting at frame `offsetSamples`; false
    // (and no change) when the range does not fit.
    bool GetData(std::span<float> out, int offsetSamples) const;
    bool SetData(std::span<const float> in, int offsetSamples);

private:
    std::string m_Name;
    std::vector<float> m_Data;
    int m_Channels;
    int m_Frequency;
    int m_Frames;
};

} // namespace engine
