#pragma once
// The engine's software mixer: every sounding voice, mixed to float stereo once a frame
// (after the render phase) for the real, unscaled time the frame took, and handed to the
// backend. Main thread only. Voices belong to AudioSources and read their settings live;
// a voice whose source is gone is dropped at the next mix.
//
// Per voice: linear-interpolated resampling by clip rate × pitch / output rate; gain =
// master × source volume × voice scale, and for spatial sources a 1/distance roll-off and
// an equal-power pan toward the listener's right, both blended in by spatialBlend.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

class AudioMixer {
public:
    using VoiceId = std::uint64_t;

    static AudioMixer& Get();

    // Null restores a NullAudioBackend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_Backend; }

    float masterVolume() const { return m_MasterVolume; }
    void SetMasterVolume(float volume); // clamped to [0, 1]
    bool mute() const { return m_Mute; }
    void SetMute(bool mute) { m_Mute = mute; }

    // Voice control, for AudioSource.
    VoiceId Start(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot,
                  double startFrame = 0);
    void StopVoice(VoiceId id);
    void StopAll(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    bool IsSounding(VoiceId id) const;
    int CountVoices(const AudioSource& source, bool includePaused = true) const;
    // Clip frame a voice stands at; -1 when the voice is gone.
    double VoicePosition(VoiceId id) const;
    void SetVoicePosition(VoiceId id, double frame);
    int voiceCount() const { return static_cast<int>(m_Voices.size()); }

    // Mixes `frames` stereo frames at `sampleRate` into `out` (overwriting it) and advances
    // the voices by them. Tests and device backends call it; the frame step uses Advance.
    void Render(float* out, int frames, int sampleRate);
    // Advances by `seconds` of real time: renders and submits when the backend wants
    // samples, otherwise only moves the voices on.
    void Advance(double seconds);

    // Silences everything and restores the defaults (full volume, not muted, null backend).
    void Reset();

    // Installs the frame step (again after FrameLoop::Reset); playing a voice does it too.
    void InstallFrameHook();

private:
    struct Voice {
        VoiceId id = 0;
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        double position = 0; // clip frames
        float volumeScale = 1;
        bool oneShot = false;
        bool paused = false;
        bool finished = false;
    };
    AudioMixer();
    void MixVoice(Voice& v, float* out, int frames, int sampleRate, bool render);
    void DropFinished();

    std::unique_ptr<AudioBackend> m_Backend;
    std::vector<Voice> m_Voices;
    std::vector<float> m_Scratch;
    std::vector<Ref<AudioSource>> m_Finished;
    std::vector<Ref<AudioSource>> m_Notify;
    VoiceId m_NextId = 0;
    float m_MasterVolume = 1;
    bool m_Mute = false;
    double m_FrameRemainder = 0;
    std::uint64_t m_Hook = 0;
};

} // namespace engine
