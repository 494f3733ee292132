#pragma once
// A sound: interleaved float samples in [-1, 1] at a sample rate. Clips are shared assets
// (std::shared_ptr); playback state lives in the mixer's voices, never in the clip.
// Content makes clips procedurally (AudioSynth) or loads WAV files (WavFile). A deferred clip knows its
// length at once and makes its samples the first time they are read, so runs that never sound it
// (headless, muted) never pay for them. Main thread only, like the mixer.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // `interleaved` holds frames of `channels` samples each; a trailing partial frame is dropped.
    AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency);

    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency);
    // `make` must give frames * channels samples; fewer are padded with silence, more are cut.
    static std::shared_ptr<AudioClip> Deferred(std::string name, int frames, int channels, int frequency,
                                               std::function<std::vector<float>()> make);

    const std::string& name() const { return m_Name; }
    int channels() const { return m_Channels; }
    int frequency() const { return m_Frequency; }
    // Frames (samples per channel).
    int samples() const { return m_Frames; }
    // Seconds.
    float length() const {
        return m_Frequency > 0 ? static_cast<float>(m_Frames) / static_cast<float>(m_Frequency) : 0.0f;
    }

    const std::vector<float>& data() const {
        Materialize();
        return m_Data;
    }
    // Whether the samples exist yet (a deferred clip makes them on first read).
    bool materialized() const { return !m_Make; }
    // Sample of one channel at a frame; 0 outside the clip.
    float Sample(int frame, int channel) const {
        if (frame < 0 || frame >= m_Frames || channel < 0 || channel >= m_Channels) return 0.0f;
        Materialize();
        return m_Data[static_cast<std::size_t>(frame) * static_cast<std::size_t>(m_Channels) +
                      static_cast<std::size_t>(channel)];
    }

    // Interleaved copies from and into the clip starting at frame `offsetSamples`; false
    // (and no change) when the range does not fit.
    bool GetData(std::span<float> out, int offsetSamples) const;
    bool SetData(std::span<const float> in, int offsetSamples);

private:
    void Materialize() const {
        if (m_Make) MakeSamples();
    }
    void MakeSamples() const;

    std::string m_Name;
    mutable std::vector<float> m_Data;
    mutable std::function<std::vector<float>()> m_Make;
    int m_Channels;
    int m_Frequency;
    int m_Frames;
};

} // namespace engine
