/*
 * Checks how AudioManager limits the sounds of one type that play together. PlaySE looks up the
 * type in an SEParam table and starts nothing once that type's count of playing records has
 * reached the entry's limit. A record stays in use for the clip's length of real time, so tests
 * that need it free again sleep and then step the world. The voices on the audio source follow
 * game time and can end before their record does.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/AudioManager.h"
#include "support/TestWorld.h"

namespace {

using convoy::AudioManager;
using convoy::SEParam;
using SEType = convoy::SEParam::SEType;
using engine::AudioClip;

// Mono samples at 8000 per second, so 0.1 s is 800 samples.
std::shared_ptr<AudioClip> Clip(float seconds) {
    return AudioClip::FromSamples("se", std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.5f), 1, 8000);
}

class AudioManagerTest : public ::testing::Test {
protected:
    // The mixer is shared between tests, so it is reset before and after each one. The world
    // member is built before this body runs, so it is already there when the object is created.
    AudioManagerTest() {
        engine::AudioMixer::Get().Reset();
        auto& object = engine::SceneObject::Create("AudioManager");
        source = &object.AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        manager = &object.AddComponent<AudioManager>();
        manager->SetAudioSource(source);
    }
    ~AudioManagerTest() override { engine::AudioMixer::Get().Reset(); }

    // Entries for None .. DrumBreak, all with `clip`.
    void Table(std::shared_ptr<AudioClip> clip, int maxCount, float volume = 1) {
        // Entries are indexed by the type's number; index 0 is None and is then replaced by an
        // entry without a clip.
        std::vector<SEParam::SEData> entries(4, SEParam::SEData(clip, volume, maxCount));
        entries[0] = {};
        manager->SetSEParam(std::make_shared<SEParam>(entries));
    }
    // The extra 20 ms keeps the elapsed time clear of the exact clip length.
    static void SleepPast(float seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds + 0.02));
    }

    testing_support::TestWorld world{1.0f / 30};
    engine::AudioSource* source = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, OneAtATimeUntilTheClipsLengthOfRealTimeHasPassed) {
    Table(Clip(0.1f), 1);
    manager->PlaySE(SEType::DrumBreak);
    manager->PlaySE(SEType::DrumBreak);
    EXPECT_EQ(source->activeVoiceCount(), 1);
    EXPECT_EQ(manager->GetPlayingCount(SEType::DrumBreak), 1);

    // Game time runs far past the clip (the voice itself is over), real time does not.
    engine::Time::SetTimeScale(3);
    world.Step(10);
    EXPECT_EQ(source->activeVoiceCount(), 0);
    // The voice is gone, but its record still counts against the limit of 1, so nothing starts.
    manager->PlaySE(SEType::DrumBreak);
    EXPECT_EQ(source->activeVoiceCount(), 0);

    SleepPast(0.1f);
    world.Step(1);
    EXPECT_EQ(manager->GetPlayingCount(SEType::DrumBreak), 0);
    manager->PlaySE(SEType::DrumBreak);
    EXPECT_EQ(source->activeVoiceCount(), 1);
    EXPECT_EQ(manager->PlayDataList().size(), 1u);
}

TEST_F(AudioManagerTest, RecordsAreCountedPerTypeAndTheFirstFreeOneIsReused) {
    Table(Clip(0.05f), 2);
    for (int i = 0; i < 3; ++i) manager->PlaySE(SEType::Win);
    EXPECT_EQ(source->activeVoiceCount(), 2);
    ASSERT_EQ(manager->PlayDataList().size(), 2u);
    manager->PlaySE(SEType::ChangeTank); // another type has its own limit
    EXPECT_EQ(manager->PlayDataList().size(), 3u);

    SleepPast(0.05f);
    world.Step(1);
    // The Win records have expired and the search gives the first in the list, so DrumBreak takes
    // that one over and the list stays at three.
    EXPECT_EQ(manager->SearchEmptyData(), &manager->PlayDataList()[0]);
    manager->PlaySE(SEType::DrumBreak); // a record freed by Win serves DrumBreak
    EXPECT_EQ(manager->PlayDataList().size(), 3u);
    EXPECT_EQ(manager->PlayDataList()[0].SEType, SEType::DrumBreak);
    EXPECT_TRUE(manager->PlayDataList()[0].IsPlaying);
    EXPECT_FALSE(manager->PlayDataList()[1].IsPlaying);
}

TEST_F(AudioManagerTest, SilentVolumeStillCountsAndAMissingClipIsQuiet) {
    Table(Clip(1), 1, 0.0f);
    manager->PlaySE(SEType::Win);
    // The limit counts records, not what can be heard, so the first play at volume 0 still blocks
    // this one.
    manager->PlaySE(SEType::Win);
    EXPECT_EQ(manager->GetPlayingCount(SEType::Win), 1);
    EXPECT_EQ(source->activeVoiceCount(), 1);

    manager->PlaySE(SEType::None); // entry 0 has no clip
    EXPECT_EQ(manager->GetPlayingCount(SEType::None), 0);
    EXPECT_TRUE(world.log().Entries().empty());

    Table(Clip(1), 0); // a limit of 0 mutes the type
    manager->PlaySE(SEType::DrumBreak);
    EXPECT_EQ(manager->GetPlayingCount(SEType::DrumBreak), 0);
}

TEST_F(AudioManagerTest, TypesOutsideTheTableAreLoggedByName) {
    // Two entries cover the type numbers 0 and 1, so DrumBreak, number 3, is out of range.
    std::vector<SEParam::SEData> two = {{}, SEParam::SEData(Clip(1))};
    manager->SetSEParam(std::make_shared<SEParam>(two));
    manager->PlaySE(SEType::DrumBreak);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "無効な番号です。SEType[DrumBreak]"));
    EXPECT_EQ(source->activeVoiceCount(), 0);
    // A value without a name is logged as its number.
    EXPECT_EQ(manager->GetSEParam()->GetData(static_cast<SEType>(-1)), nullptr);
    EXPECT_TRUE(world.log().Contains("無効な番号です。SEType[-1]"));
}

TEST_F(AudioManagerTest, APositionPlaysAtThatPointInTheWorld) {
    Table(Clip(0.05f), 1);
    // With a position the sound goes to a temporary source, so the manager's own source has no
    // voice while the type's count still rises.
    manager->PlaySE(SEType::Win, engine::Vector3{3, 0, 0});
    EXPECT_EQ(source->activeVoiceCount(), 0);
    auto* temp = engine::FindObjectOfType<engine::AudioSource>();
    ASSERT_NE(temp, nullptr);
    // The manager's own source comes first in creation order; the temporary one is the other.
    std::vector<engine::AudioSource*> all;
    // The lookup above may return the manager's own source, so this scan leaves that one out and
    // must find exactly one other.
    for (auto* b : engine::World::Get().Behaviours())
        if (auto* s = dynamic_cast<engine::AudioSource*>(b); s && s != source) all.push_back(s);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->sceneObject().name(), "One shot audio");
    EXPECT_EQ(all[0]->transform().position().x, 3.0f);
    EXPECT_EQ(manager->GetPlayingCount(SEType::Win), 1);
}

} // namespace
