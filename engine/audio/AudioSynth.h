#pragma once
// Procedural sound effects, so the game sounds without sample files. A synth is a mono
// buffer of a fixed length into which layers are added: tones, pitch sweeps and noise
// bursts, each with its own start time, amplitude and envelope. Build clamps the sum to
// [-1, 1] (or scales it to a peak) and hands out a clip.
//
//   auto hit = AudioSynth(0.35f)
//                  .Noise(0.12f, 0.6f, Envelope::Percussive(0.002f, 0.12f), 0, 7, 0.25f)
//                  .Chirp(180, 60, 0.3f, Waveform::Sine, 0.7f, Envelope::Percussive(0.002f, 0.3f))
//                  .Build("DrumBreak");
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Sawtooth };

// Attack to full level, decay to the sustain level, release to silence at the layer's end.
// Times in seconds; a layer shorter than attack + release compresses both.
struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.02f;

    // Level at `t` seconds into a layer of `duration` seconds.
    float Level(float t, float duration) const;

    // A hit that starts at once and dies away over `decay`.
    static Envelope Percussive(float attack, float decay) { return {attack, decay, 0, 0}; }
    static Envelope Flat() { return {0, 0, 1, 0}; }
};

class AudioSynth {
public:
    explicit AudioSynth(float seconds, int frequency = 44100);

    AudioSynth& Tone(float hz, float seconds, Waveform waveform = Waveform::Sine, float amplitude = 0.5f,
                     Envelope envelope = {}, float start = 0);
    // A sweep from `fromHz` to `toHz`, even in pitch (exponential in frequency).
    AudioSynth& Chirp(float fromHz, float toHz, float seconds, Waveform waveform = Waveform::Sine,
                      float amplitude = 0.5f, Envelope envelope = {}, float start = 0);
    // White noise, optionally darkened: `brightness` 1 keeps it white, toward 0 a one-pole
    // low-pass leaves rumble. The seed makes it repeatable.
    AudioSynth& Noise(float seconds, float amplitude = 0.5f, Envelope envelope = {}, float start = 0,
                      std::uint32_t seed = 1, float brightness = 1);

    // Scales the whole buffer so its peak is `peak` (silence stays silence).
    AudioSynth& Normalize(float peak = 0.9f);

    int frequency() const { return m_Frequency; }
    const std::vector<float>& samples() const { return m_Samples; }

    std::shared_ptr<AudioClip> Build(std::string name) const;
    // The same clip as AudioSynth(seconds, frequency), then `recipe`, then Build(name) gives, made only when
    // its samples are first read.
    static std::shared_ptr<AudioClip>
    Deferred(std::string name, float seconds, std::function<void(AudioSynth&)> recipe, int frequency = 44100);

private:
    std::vector<float> Clamped() const;
    AudioSynth& Oscillate(float fromHz, float toHz, float seconds, Waveform waveform, float amplitude,
                          const Envelope& envelope, float start);

    int m_Frequency;
    std::vector<float> m_Samples;
};

} // namespace engine
