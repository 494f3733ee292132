/*
 * Checks audio clips as plain sample data: reading and writing frames, shaping and synthesizing
 * sound, and storing it as WAV. Clips hold interleaved samples, and positions are counted in
 * frames, one sample per channel. The synth collects layers through chained calls and Build turns
 * them into a clip. The WAV tests go both ways through a temporary directory, then feed hand-built
 * bytes to the parser to reach formats that the round trip does not cover.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/WavFile.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioClip;
using engine::AudioSynth;
using engine::Envelope;
using engine::WavFile;
using engine::Waveform;

// Five samples on two channels make two whole frames, and at 4 frames per second that is 0.5 s.
// Sample(1, 1) reads index 1 x 2 + 1 = 3, which is 0.4.
TEST(AudioClipTest, LengthDataAccessAndPartialFrames) {
    const auto clip = AudioClip::FromSamples("c", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 2, 4);
    EXPECT_EQ(clip->samples(), 2); // the odd sample is no whole frame
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), 0.4f);
    // A frame past the end reads as silence.
    EXPECT_EQ(clip->Sample(2, 0), 0.0f);
    float two[2];
    // The offset is in frames, so 1 starts at the third sample and the buffer receives 0.3 and
    // 0.4. From offset 2 no frame is left, and the call returns false.
    EXPECT_TRUE(clip->GetData(two, 1));
    EXPECT_FLOAT_EQ(two[0], 0.3f);
    EXPECT_FALSE(clip->GetData(two, 2));
    const float in[] = {0.9f, 0.8f};
    EXPECT_TRUE(clip->SetData(in, 0));
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), 0.8f);
}

TEST(AudioClipTest, EnvelopeLevels) {
    // Attack, decay, sustain level and release. With a note length of 1 s the release starts at
    // 0.8 s, so that it ends with the note: at 0.9 s half of the 0.5 sustain is left, 0.25. At
    // 0.15 s the decay is halfway from 1 to 0.5, so 0.75.
    const Envelope adsr{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, level;
    };
    for (const Case c : {Case{0, 0}, Case{0.05f, 0.5f}, Case{0.1f, 1}, Case{0.15f, 0.75f}, Case{0.5f, 0.5f},
                         Case{0.9f, 0.25f}, Case{1.0f, 0}, Case{1.5f, 0}})
        EXPECT_NEAR(adsr.Level(c.t, 1.0f), c.level, 1e-5f) << c.t;
    // Too short for attack and release: both shrink to fit.
    const Envelope longEdges{0.2f, 0, 1, 0.2f};
    // Attack and release together want 0.4 s of a 0.2 s note, so each is halved to 0.1 s. At 0.05
    // s the attack is then half done.
    EXPECT_NEAR(longEdges.Level(0.05f, 0.2f), 0.5f, 1e-5f);
}

TEST(AudioClipTest, SynthToneHasItsPitchAndNoiseIsRepeatable) {
    // One second of 100 Hz has 100 cycles, counted below as steps from negative to zero or above.
    // The wave's own start at 0 has no sample before it, hence the tolerance of one. At 8000 Hz a
    // cycle has 80 samples and one lands on the crest, so the peak can be checked closely.
    const auto tone = AudioSynth(1.0f, 8000).Tone(100, 1.0f, Waveform::Sine, 0.5f, Envelope::Flat()).Build("t");
    int rising = 0;
    float peak = 0;
    for (int i = 1; i < tone->samples(); ++i) {
        rising += tone->Sample(i - 1, 0) < 0 && tone->Sample(i, 0) >= 0;
        peak = std::max(peak, std::fabs(tone->Sample(i, 0)));
    }
    EXPECT_NEAR(rising, 100, 1);
    EXPECT_NEAR(peak, 0.5f, 1e-3f);

    // Both builds get the same arguments and must match sample for sample, so noise must not
    // depend on the clock or on earlier calls.
    const auto a = AudioSynth(0.1f).Noise(0.1f, 0.5f, {}, 0, 42).Build("a");
    const auto b = AudioSynth(0.1f).Noise(0.1f, 0.5f, {}, 0, 42).Build("b");
    EXPECT_EQ(a->data(), b->data());

    // Layers add and the result is kept in range.
    const auto loud = AudioSynth(0.01f, 1000).Tone(0, 0.01f, Waveform::Square, 0.8f, Envelope::Flat())
                          .Tone(0, 0.01f, Waveform::Square, 0.8f, Envelope::Flat())
                          .Build("loud");
    // A square wave at 0 Hz stays on its first level, so the two layers add to a steady 1.6, which
    // is cut to 1.0.
    EXPECT_FLOAT_EQ(loud->Sample(3, 0), 1.0f);
}

TEST(AudioClipTest, WavRoundTripAndOtherSampleFormats) {
    testing_support::TempDir dir;
    const auto clip = AudioClip::FromSamples("s", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f}, 2, 22050);
    ASSERT_TRUE(WavFile::Save(dir.file("s.wav"), *clip));
    std::string error;
    const auto back = WavFile::Load(dir.file("s.wav"), &error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->name(), "s");
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 22050);
    ASSERT_EQ(back->samples(), 3);
    // Allows an error of one 16-bit step, as saving rounds the float samples.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(back->data()[i], clip->data()[i], 1.0f / 32767);

    // Builds a mono 8000 Hz file in memory. The RIFF size is left at 0, so the parser has to find
    // its way by the chunk sizes alone.
    auto wav = [](std::uint16_t format, std::uint16_t bits, std::vector<std::uint8_t> data) {
        std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0};
        // Writes the low n bytes of v, lowest first as WAV wants them: 8000 in four bytes becomes
        // 40 1F 00 00.
        auto put = [&](std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        put(format, 2), put(1, 2), put(8000, 4), put(8000 * bits / 8, 4), put(bits / 8, 2), put(bits, 2);
        b.insert(b.end(), {'L', 'I', 'S', 'T', 1, 0, 0, 0, 0, 0}); // an odd chunk to skip, with its pad byte
        b.insert(b.end(), {'d', 'a', 't', 'a'});
        put(static_cast<std::uint32_t>(data.size()), 4);
        b.insert(b.end(), data.begin(), data.end());
        return b;
    };
    struct Case {
        std::uint16_t format, bits;
        std::vector<std::uint8_t> data;
        float first;
    };
    // Integer samples are scaled to the range -1 to 1. Eight-bit data is unsigned, so a 0 byte is
    // the bottom of the range and not silence, while the wider ones are signed. Format 3 holds
    // floats, which are taken as they are.
    const Case cases[] = {
        {1, 8, {0, 192}, -1.0f},
        {1, 24, {0, 0, 0x40}, 0.5f},
        {1, 32, {0, 0, 0, 0xC0}, -0.5f},
        {3, 32, {0, 0, 0x80, 0x3E}, 0.25f},
    };
    for (const auto& c : cases) {
        const auto bytes = wav(c.format, c.bits, c.data);
        const auto parsed = WavFile::FromBytes(bytes, "x", &error);
        ASSERT_NE(parsed, nullptr) << c.bits << ": " << error;
        EXPECT_NEAR(parsed->Sample(0, 0), c.first, 1e-6f) << c.bits;
    }
    // Has the right outer tag but another form type, so checking the first four bytes alone would
    // not be enough to reject it.
    const std::vector<std::uint8_t> junk = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    EXPECT_EQ(WavFile::FromBytes(junk, "j", &error), nullptr);
    EXPECT_EQ(error, "not a RIFF WAVE file");
    // The message names the format and then the bits. The parser has to refuse this pair before it
    // uses the block size, which is 4 / 8 = 0 here.
    EXPECT_EQ(WavFile::FromBytes(wav(2, 4, {0}), "adpcm", &error), nullptr);
    EXPECT_EQ(error, "unsupported sample format 2/4");
    EXPECT_EQ(WavFile::Load(dir.file("missing.wav"), &error), nullptr);
}

} // namespace
