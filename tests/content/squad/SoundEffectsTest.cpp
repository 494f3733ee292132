#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "content/squad/Squad.h"
#include "support/GameRun.h"

namespace {

int MadeClips() {
    int made = 0;
    for (const auto& effect : convoy::content::MakeSEParam()->SoundEffects())
        if (effect.Clip() && effect.Clip()->materialized()) ++made;
    return made;
}

} // namespace

// A run without a sound device (headless) plays its effects into nothing: it never makes them.
TEST(SoundEffectsTest, AHeadlessLevelPlaysItsSoundEffectsWithoutEverMakingThem) {
    // The clips are made once a process; a test that sounded them before leaves nothing to see.
    if (MadeClips() > 0) GTEST_SKIP() << "an earlier test in this process made the sound effects";
    testing_support::GameRun run;
    convoy::app::AutoPlayer player;
    const auto results = run.Play([&](auto& out) { player.Decide(out); }, 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_GT(results[0].drumsBroken, 0); // a drum burst, so its sound was played
    EXPECT_EQ(MadeClips(), 0);

    // Their lengths were there all along; the samples come when something listens.
    const auto& drum = convoy::content::MakeSEParam()->SoundEffects()[3].Clip();
    EXPECT_EQ(drum->samples(), 22050);
    EXPECT_NE(drum->Sample(100, 0), 0.0f);
    EXPECT_EQ(MadeClips(), 1);
}
