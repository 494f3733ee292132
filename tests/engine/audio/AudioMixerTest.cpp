/*
 * Checks the mixer by rendering clips with known samples and comparing the output, and by stepping
 * the world to see when voices end. A source hands its clip to the process-wide mixer as a voice,
 * which moves on either through a direct Render call or through world steps of 0.02 s. Output is
 * interleaved stereo, so frame i has its left sample at 2 * i and its right one at 2 * i + 1. The
 * fixture resets the mixer around each test, because voices, mute and backend would otherwise
 * carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::SceneObject;

// Output rate, and also the default clip rate, so at pitch 1 a clip moves by exactly one sample
// per output frame.
constexpr int kRate = 48000;

std::shared_ptr<AudioClip> Sine(float hz, float seconds, int rate = kRate) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::sin(2 * std::numbers::pi_v<float> * hz * i / rate);
    return AudioClip::FromSamples("sine", std::move(s), 1, rate);
}
// A constant level lets a single rendered frame show the gain, wherever in the clip it falls.
std::shared_ptr<AudioClip> Dc(float level, float seconds, int rate = kRate) {
    return AudioClip::FromSamples("dc", std::vector<float>(static_cast<std::size_t>(seconds * rate), level), 1, rate);
}

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest() { AudioMixer::Get().Reset(); }
    // This body runs before the members are destroyed, so the mixer is reset while the world still
    // exists.
    ~AudioMixerTest() override { AudioMixer::Get().Reset(); }
    AudioSource& MakeSource(const char* name = "Speaker") {
        auto& s = SceneObject::Create(name).AddComponent<AudioSource>();
        s.SetPlayOnAwake(false);
        return s;
    }
    testing_support::TestWorld world{0.02f};
    AudioMixer& mixer = AudioMixer::Get();
};

TEST_F(AudioMixerTest, MixesAKnownToneAtTheSourceVolumeOnBothChannels) {
    auto& source = MakeSource();
    source.SetClip(Sine(1000, 0.1f));
    source.SetVolume(0.5f);
    source.Play();
    // 96 frames of two channels. At 1000 Hz and 48000 frames a second one period takes 48 frames,
    // so this covers two.
    std::vector<float> out(2 * 96);
    mixer.Render(out.data(), 96, kRate);
    for (int i = 0; i < 96; ++i) {
        const float expected = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 1000 * i / kRate);
        ASSERT_NEAR(out[2 * i], expected, 1e-5f) << i;
        ASSERT_NEAR(out[2 * i + 1], expected, 1e-5f) << i;
    }
    EXPECT_NEAR(source.time(), 96.0f / kRate, 1e-6f);
}

TEST_F(AudioMixerTest, ResamplesByClipRateAndPitch) {
    // A ramp at half the output rate: every other output frame falls between two samples.
    auto ramp = AudioClip::FromSamples("ramp", {0.0f, 0.2f, 0.4f, 0.6f}, 1, kRate / 2);
    auto& source = MakeSource();
    source.SetClip(ramp);
    source.Play();
    std::vector<float> out(2 * 4);
    mixer.Render(out.data(), 4, kRate);
    // The clip advances 24000 / 48000 = 0.5 frames per output frame, through positions 0, 0.5, 1
    // and 1.5; the halves are blended linearly, so 0.5 gives (0.0 + 0.2) / 2 = 0.1.
    const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[2 * i], expected[i], 1e-6f) << i;

    source.SetPitch(2); // now one clip frame per output frame
    source.SetTime(0);
    mixer.Render(out.data(), 3, kRate);
    EXPECT_NEAR(out[2], 0.2f, 1e-6f);
    EXPECT_NEAR(out[4], 0.4f, 1e-6f);
}

TEST_F(AudioMixerTest, MasterVolumeMuteAndClipping) {
    auto& a = MakeSource("A");
    auto& b = MakeSource("B");
    a.SetClip(Dc(0.4f, 0.1f));
    b.SetClip(Dc(0.8f, 0.1f));
    a.Play();
    b.Play();
    struct Case {
        float master;
        bool mute;
        float expected;
    };
    // The voices add up to 0.4 + 0.8 = 1.2, which is cut to 1.0. At half master volume the result
    // is 0.6, not 0.5, so the limit applies after the master volume.
    for (const Case c : {Case{1, false, 1.0f}, Case{0.5f, false, 0.6f}, Case{1, true, 0.0f}}) {
        mixer.SetMasterVolume(c.master);
        mixer.SetMute(c.mute);
        float out[2];
        mixer.Render(out, 1, kRate);
        EXPECT_NEAR(out[0], c.expected, 1e-6f) << c.master << " " << c.mute;
    }
    EXPECT_TRUE(a.isPlaying()); // muted voices still run
}

TEST_F(AudioMixerTest, OneShotsOverlapAndEndWithTheirClipsInGameTime) {
    auto& source = MakeSource();
    source.PlayOneShot(Dc(0.1f, 0.1f));
    world.Step(2);
    source.PlayOneShot(Dc(0.1f, 0.1f), 0.0f); // silent, but it still sounds for its length
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.activeVoiceCount(), 2);
    world.Step(3); // the first one has had its 0.1 s
    EXPECT_EQ(source.activeVoiceCount(), 1);
    // The second shot began two steps after the first, so its five steps of 0.02 s end here.
    world.Step(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(AudioMixerTest, MainVoiceLoopsPausesStopsAndStopsWithItsSource) {
    auto& source = MakeSource();
    source.SetClip(Dc(0.1f, 0.05f));
    source.SetLoop(true);
    source.Play();
    // Ten steps are 0.2 s, four lengths of the clip, so only looping keeps it playing.
    world.Step(10);
    EXPECT_TRUE(source.isPlaying());
    source.Pause();
    const float at = source.time();
    world.Step(3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), at);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // Stop rewinds to the start, whereas Pause above kept the position.
    EXPECT_EQ(source.time(), 0.0f);

    source.Play();
    source.sceneObject().SetActive(false);
    // Deactivating the object drops its voice at once, with no step in between.
    EXPECT_EQ(mixer.voiceCount(), 0);
    source.Play();
    EXPECT_TRUE(world.log().Contains("Can not play a disabled audio source"));

    source.SetPlayOnAwake(true);
    source.sceneObject().SetActive(true); // plays again on enable
    EXPECT_TRUE(source.isPlaying());
    engine::Destroy(source.sceneObject());
    world.Step();
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(AudioMixerTest, PlayClipAtPointPansTowardTheListenerAndCleansUp) {
    auto& ears = SceneObject::Create("Ears");
    ears.AddComponent<engine::AudioListener>();
    auto* source = AudioSource::PlayClipAtPoint(Dc(0.5f, 0.1f), {4, 0, 0}, 1.0f);
    ASSERT_NE(source, nullptr);
    // Turns false once the object is destroyed, so the end of the test need not touch the source
    // pointer, which dangles by then.
    engine::Ref<SceneObject> temp(&source->sceneObject());
    source->SetMinDistance(2);
    float out[2];
    mixer.Render(out, 1, kRate);
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);         // fully to the right
    // The distance is 4 and the minimum 2, so the gain is 2 / 4 = 0.5, applied to a level of 0.5.
    EXPECT_NEAR(out[1], 0.5f * 0.5f, 1e-6f);  // half volume at twice the minimum distance
    // Six steps are 0.12 s, just past the 0.1 s clip, and the temporary object goes with its
    // sound.
    world.Step(6);
    EXPECT_FALSE(temp);
}

TEST_F(AudioMixerTest, NullBackendAdvancesWithoutMixingAndCapturesOnRequest) {
    auto backend = std::make_unique<engine::NullAudioBackend>(kRate);
    // The mixer takes ownership on the next line; this pointer is good only as long as the mixer
    // keeps the backend.
    auto* null = backend.get();
    mixer.SetBackend(std::move(backend));
    auto& source = MakeSource();
    source.SetClip(Dc(0.25f, 1.0f));
    source.Play();
    world.Step(5);
    EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
    EXPECT_EQ(null->framesSubmitted(), 0);

    null->SetCapture(true);
    world.Step(1);
    // One step of 0.02 s at 48000 is 960 frames, with two samples each.
    EXPECT_EQ(null->captured().size(), 2u * 960u);
    EXPECT_FLOAT_EQ(null->captured()[0], 0.25f);
}

} // namespace

TEST_F(AudioMixerTest, AMutedVoiceNeverMakesItsDeferredClipYetEndsWhenAnAudibleOneWould) {
    int made = 0;
    // Each call gives a new clip of 100 frames whose samples come from a callback that counts its
    // own runs.
    auto deferred = [&made] {
        return AudioClip::Deferred("late", 100, 1, kRate, [&made] {
            ++made;
            return std::vector<float>(100, 0.5f);
        });
    };
    auto& quiet = MakeSource("Quiet");
    auto& loud = MakeSource("Loud");
    quiet.SetClip(deferred());
    loud.SetClip(AudioClip::FromSamples("now", std::vector<float>(100, 0.5f), 1, kRate));
    EXPECT_EQ(quiet.clip()->samples(), 100); // the length is known before the samples exist
    mixer.SetMute(true);
    quiet.Play();
    loud.Play();
    // A render covers 64 of the 100 frames: both voices are midway after the first and past their
    // end after the second.
    std::vector<float> out(2 * 64);
    mixer.Render(out.data(), 64, kRate);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(quiet.time(), loud.time());
    mixer.Render(out.data(), 64, kRate);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_FALSE(loud.isPlaying());

    mixer.SetMute(false);
    // The voice had ended, so Play starts it over from the first frame, and the two renders again
    // cover the whole clip.
    quiet.Play();
    mixer.Render(out.data(), 64, kRate);
    mixer.Render(out.data(), 64, kRate);
    EXPECT_EQ(made, 1); // made once, on the first audible mix
    EXPECT_FLOAT_EQ(quiet.clip()->Sample(99, 0), 0.5f);
}
