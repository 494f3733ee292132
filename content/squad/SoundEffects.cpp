// The game's five sound effects, made procedurally the first time each sounds (a headless or muted run never
// makes them), with how many of each may sound at once.
#include "content/squad/Squad.h"
#include "engine/audio/AudioSynth.h"

namespace convoy::content {

namespace {

using engine::AudioSynth;
using engine::Envelope;
using engine::Waveform;

// A rising major arpeggio with a held chord at the end: the level is won.
std::shared_ptr<engine::AudioClip> Win() {
    return AudioSynth::Deferred("SE_Win", 1.5f, [](AudioSynth& synth) {
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        for (int i = 0; i < 4; ++i) {
            const float start = 0.11f * static_cast<float>(i);
            synth.Tone(notes[i], 0.16f, Waveform::Square, 0.22f, Envelope::Percussive(0.004f, 0.15f), start);
            synth.Tone(notes[i] * 2, 0.16f, Waveform::Sine, 0.12f, Envelope::Percussive(0.004f, 0.12f),
                       start);
        }
        for (float hz : {523.25f, 659.25f, 783.99f, 1046.5f})
            synth.Tone(hz, 1.0f, Waveform::Triangle, 0.18f, {0.01f, 0.25f, 0.6f, 0.45f}, 0.46f);
        synth.Normalize(0.85f);
    });
}

// A mechanical clunk and a rising power-up sweep: a tank took a new model.
std::shared_ptr<engine::AudioClip> ChangeTank() {
    return AudioSynth::Deferred("SE_ChangeTank", 0.45f, [](AudioSynth& synth) {
        synth.Noise(0.06f, 0.5f, Envelope::Percussive(0.001f, 0.06f), 0, 11, 0.35f)
            .Tone(110, 0.09f, Waveform::Square, 0.3f, Envelope::Percussive(0.002f, 0.08f))
            .Chirp(320, 960, 0.3f, Waveform::Square, 0.2f, {0.01f, 0.05f, 0.7f, 0.12f}, 0.08f)
            .Chirp(640, 1920, 0.3f, Waveform::Sine, 0.12f, {0.01f, 0.05f, 0.7f, 0.12f}, 0.08f)
            .Normalize(0.8f);
    });
}

// A dull boom with a crackle on top: a drum bursts.
std::shared_ptr<engine::AudioClip> DrumBreak() {
    return AudioSynth::Deferred("SE_DrumBreak", 0.5f, [](AudioSynth& synth) {
        synth.Noise(0.14f, 0.7f, Envelope::Percussive(0.002f, 0.14f), 0, 7, 0.3f)
            .Noise(0.3f, 0.25f, Envelope::Percussive(0.01f, 0.3f), 0.03f, 19, 0.85f)
            .Chirp(190, 55, 0.38f, Waveform::Sine, 0.8f, Envelope::Percussive(0.002f, 0.36f))
            .Normalize(0.9f);
    });
}

// Two bright notes going up: a good gate.
std::shared_ptr<engine::AudioClip> PanelPassingSuccess() {
    return AudioSynth::Deferred("SE_PanelPassingSuccess", 0.36f, [](AudioSynth& synth) {
        synth.Tone(987.77f, 0.12f, Waveform::Triangle, 0.4f, Envelope::Percussive(0.003f, 0.11f))
            .Tone(1479.98f, 0.22f, Waveform::Triangle, 0.4f, Envelope::Percussive(0.003f, 0.2f), 0.09f)
            .Tone(2959.96f, 0.18f, Waveform::Sine, 0.12f, Envelope::Percussive(0.003f, 0.16f), 0.09f)
            .Normalize(0.75f);
    });
}

// A buzzing slide down: a gate that hurts.
std::shared_ptr<engine::AudioClip> PanelPassingFailure() {
    return AudioSynth::Deferred("SE_PanelPassingFailure", 0.4f, [](AudioSynth& synth) {
        synth.Chirp(420, 170, 0.34f, Waveform::Sawtooth, 0.3f, {0.005f, 0.05f, 0.8f, 0.08f})
            .Chirp(428, 174, 0.34f, Waveform::Square, 0.14f, {0.005f, 0.05f, 0.8f, 0.08f})
            .Normalize(0.7f);
    });
}

std::shared_ptr<const SEParam> MakeSoundEffects() {
    using Data = SEParam::SEData;
    // In SEType order: None, Win, ChangeTank, DrumBreak, PanelPassingSuccess, PanelPassingFailure.
    // Limits: every unit of the squad changes its model at once, so a few model changes may
    // overlap without turning into a roar; several drums can burst in one volley.
    return std::make_shared<SEParam>(std::vector<Data>{
        Data(),
        Data(Win(), 0.9f, 1),
        Data(ChangeTank(), 0.6f, 2),
        Data(DrumBreak(), 0.8f, 3),
        Data(PanelPassingSuccess(), 0.7f, 1),
        Data(PanelPassingFailure(), 0.7f, 1),
    });
}

} // namespace

std::shared_ptr<const SEParam> MakeSEParam() {
    // Every scene load asks again; the clips are the same, so they are made at most once a process.
    static const std::shared_ptr<const SEParam> made = MakeSoundEffects();
    return made;
}

} // namespace convoy::content
