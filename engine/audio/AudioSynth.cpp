/*
 * Builds mono sound effects by adding layers into one buffer of fixed length. Tone and Chirp both
 * go through Oscillate, while Noise filters a seeded random sequence; each layer is shaped by
 * Envelope::Level and cut off at the buffer's end. The sum may exceed [-1, 1] while layers are
 * added and is clamped only in the copy that becomes a clip. Build makes that clip at once,
 * whereas Deferred stores the recipe and replays it on a fresh synth when the samples are needed.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/PortableMath.h"

namespace engine {

float Envelope::Level(float t, float duration) const {
    if (t < 0 || t > duration || duration <= 0) return 0.0f;
    float a = std::max(0.0f, attack);
    float r = std::max(0.0f, release);
    if (a + r > duration) {
        // Shrinks both in proportion: attack 0.005 and release 0.02 in a 0.01 s layer give k =
        // 0.4, so 0.002 and 0.008. The attack is then over before the release begins.
        const float k = duration / (a + r);
        a *= k;
        r *= k;
    }
    float level;
    if (t < a) {
        level = t / a;
    } else if (decay > 0 && t < a + decay) {
        level = 1 + (sustain - 1) * ((t - a) / decay);
    } else {
        level = decay > 0 ? sustain : 1.0f;
    }
    const float releaseStart = duration - r;
    // The release multiplies the level instead of replacing it, so it fades smoothly even from the
    // middle of a decay. At t = duration it reaches 0.
    if (r > 0 && t > releaseStart) level *= (duration - t) / r;
    return std::max(0.0f, level);
}

namespace {
// Rounds to the nearest frame. The constructor and Deferred share it, so a deferred clip's
// announced length matches the buffer made later.
std::size_t FrameCount(float seconds, int frequency) {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(std::max(1, frequency)) +
                                    0.5f);
}
} // namespace

AudioSynth::AudioSynth(float seconds, int frequency)
    : m_Frequency(std::max(1, frequency)), m_Samples(FrameCount(seconds, frequency), 0.0f) {}

namespace {
float Wave(Waveform w, double phase) { // phase in cycles, [0, 1)
    switch (w) {
    case Waveform::Sine:
        return static_cast<float>(PortableMath::Sin(2 * std::numbers::pi * phase));
    case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
    case Waveform::Sawtooth: return static_cast<float>(2 * phase - 1);
    }
    return 0.0f;
}
} // namespace

AudioSynth& AudioSynth::Oscillate(float fromHz, float toHz, float seconds, Waveform waveform, float amplitude,
                                  const Envelope& envelope, float start) {
    const int first = static_cast<int>(std::max(0.0f, start) * static_cast<float>(m_Frequency) + 0.5f);
    const int count = static_cast<int>(std::max(0.0f, seconds) * static_cast<float>(m_Frequency) + 0.5f);
    // The envelope still runs over the full `seconds`, so a layer that overruns the buffer is cut
    // before its release.
    const int end = std::min<int>(static_cast<int>(m_Samples.size()), first + count);
    // The sweep raises toHz / fromHz to a power, so both must be positive; otherwise fromHz is
    // held. From 100 to 400 Hz, the halfway point is 200 Hz, not 250.
    const bool sweep = fromHz > 0 && toHz > 0 && fromHz != toHz;
    double phase = 0;
    for (int i = first; i < end; ++i) {
        const float t = static_cast<float>(i - first) / static_cast<float>(m_Frequency);
        // A float ratio is plenty for a sweep's pitch; the phase still accumulates in double.
        const double hz =
            sweep ? fromHz * static_cast<double>(PortableMath::Pow(toHz / fromHz, t / seconds)) : fromHz;
        m_Samples[static_cast<std::size_t>(i)] += amplitude * envelope.Level(t, seconds) * Wave(waveform, phase);
        // Adding up the phase, instead of computing it from t, keeps the wave continuous while the
        // frequency changes. The next line wraps it into the one cycle Wave expects.
        phase += hz / m_Frequency;
        phase -= std::floor(phase);
    }
    return *this;
}

AudioSynth& AudioSynth::Tone(float hz, float seconds, Waveform waveform, float amplitude, Envelope envelope, float start) {
    return Oscillate(hz, hz, seconds, waveform, amplitude, envelope, start);
}

AudioSynth& AudioSynth::Chirp(float fromHz, float toHz, float seconds, Waveform waveform, float amplitude,
                              Envelope envelope, float start) {
    return Oscillate(fromHz, toHz, seconds, waveform, amplitude, envelope, start);
}

AudioSynth& AudioSynth::Noise(float seconds, float amplitude, Envelope envelope, float start, std::uint32_t seed,
                              float brightness) {
    const int first = static_cast<int>(std::max(0.0f, start) * static_cast<float>(m_Frequency) + 0.5f);
    const int count = static_cast<int>(std::max(0.0f, seconds) * static_cast<float>(m_Frequency) + 0.5f);
    const int end = std::min<int>(static_cast<int>(m_Samples.size()), first + count);
    // Xorshift never leaves a zero state, so seed 0 is swapped for a fixed non-zero value.
    std::uint32_t state = seed ? seed : 0x9E3779B9u;
    // The lower bound keeps the division by sqrt(k) below finite.
    const float k = std::clamp(brightness, 0.001f, 1.0f);
    float filtered = 0;
    for (int i = first; i < end; ++i) {
        state ^= state << 13; // xorshift32
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        // Moves a fraction k toward the new value: with k = 0.25 and a steady input of 1, it goes
        // 0, 0.25, 0.4375. At k = 1 it follows the noise itself.
        filtered += k * (white - filtered);
        // Darker noise is quieter; make up part of the loss so amplitudes stay comparable.
        const float sample = filtered / std::sqrt(k);
        const float t = static_cast<float>(i - first) / static_cast<float>(m_Frequency);
        // The make-up gain, 2 at k = 0.25, can push a sample past 1; the clamp keeps the layer
        // within its amplitude.
        m_Samples[static_cast<std::size_t>(i)] += amplitude * envelope.Level(t, seconds) * std::clamp(sample, -1.0f, 1.0f);
    }
    return *this;
}

// Works up as well as down: a buffer peaking at 0.3 is tripled to reach 0.9. Layers added
// afterwards come on top, so call it last.
AudioSynth& AudioSynth::Normalize(float peak) {
    float max = 0;
    for (float s : m_Samples) max = std::max(max, std::fabs(s));
    if (max > 0)
        for (float& s : m_Samples) s *= peak / max;
    return *this;
}

// Works on a copy, so the synth keeps its unclamped sum and can take more layers after a Build.
std::vector<float> AudioSynth::Clamped() const {
    std::vector<float> data = m_Samples;
    for (float& s : data) s = std::clamp(s, -1.0f, 1.0f);
    return data;
}

std::shared_ptr<AudioClip> AudioSynth::Build(std::string name) const {
    return AudioClip::FromSamples(std::move(name), Clamped(), 1, m_Frequency);
}

std::shared_ptr<AudioClip> AudioSynth::Deferred(std::string name, float seconds,
                                                std::function<void(AudioSynth&)> recipe, int frequency) {
    const int frames = static_cast<int>(FrameCount(seconds, frequency));
    // The recipe runs later, on the first read, so whatever it refers to must still be alive then.
    return AudioClip::Deferred(std::move(name), frames, 1, std::max(1, frequency),
                               [seconds, frequency, recipe = std::move(recipe)] {
                                   AudioSynth synth(seconds, frequency);
                                   recipe(synth);
                                   return synth.Clamped();
                               });
}

} // namespace engine
