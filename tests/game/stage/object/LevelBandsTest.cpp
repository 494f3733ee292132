/*
 * Checks values that depend on a level through a sorted list of bands, each with a minimum level,
 * and the component that applies such scales to transforms. Between two minimums the value is
 * interpolated, above the last it stays there, and below the first it is zero. The return value
 * tells merely whether there are bands at all, so a zero result can come with true.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/stage/object/LevelColorDataList.h"
#include "game/stage/object/LevelScaleChanger.h"
#include "game/stage/object/LevelScaleDataList.h"
#include "support/TestWorld.h"

using namespace convoy;
using engine::Color32;
using engine::Vector3;

TEST(LevelColorDataList, InterpolatesBetweenBandsAndTruncatesChannels) {
    const LevelColorDataList twoBands({{0, {0, 0, 0, 255}}, {10, {100, 200, 50, 255}}});
    const LevelColorDataList thirds({{0, {0, 0, 0, 255}}, {3, {10, 10, 10, 255}}});
    const LevelColorDataList fromOne({{1, {9, 9, 9, 9}}, {4, {90, 90, 90, 90}}});
    // Level 4 heads for the first of the two equal bands, 50 * 4 / 5 = 40, while level 5 jumps to
    // the second, 80.
    const LevelColorDataList sameMin({{0, {0, 0, 0, 255}}, {5, {50, 50, 50, 255}}, {5, {80, 80, 80, 255}}});
    struct Case {
        const LevelColorDataList* bands;
        int level;
        Color32 expected;
    };
    const Case cases[] = {
        {&twoBands, 5, {50, 100, 25, 255}},
        {&twoBands, 10, {100, 200, 50, 255}},
        {&twoBands, 50, {100, 200, 50, 255}},
        {&twoBands, 0, {0, 0, 0, 255}},
        {&thirds, 1, {3, 3, 3, 255}},           // 10 / 3 = 3.33 truncated
        {&thirds, 2, {6, 6, 6, 255}},           // 6.67 truncated, not rounded
        {&fromOne, 0, {0, 0, 0, 0}},            // below every band: zero, still true
        {&sameMin, 5, {80, 80, 80, 255}},       // the later of two equal minimums wins
        {&sameMin, 4, {40, 40, 40, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Starts from odd values, so a channel that was never written would show.
        Color32 color{1, 2, 3, 4};
        EXPECT_TRUE(c.bands->TryGetColor(c.level, color));
        EXPECT_EQ(color, c.expected);
    }
    Color32 color{1, 2, 3, 4};
    EXPECT_FALSE(LevelColorDataList().TryGetColor(3, color));
    // On failure the output is still cleared, so callers cannot rely on keeping their old colour.
    EXPECT_EQ(color, Color32(0, 0, 0, 0));
}

TEST(LevelScaleDataList, InterpolatesBetweenBands) {
    const LevelScaleDataList bands({{2, {1, 1, 1}}, {6, {3, 5, 1}}});
    Vector3 scale;
    EXPECT_TRUE(bands.TryGetScale(4, scale));
    // Level 4 is halfway between 2 and 6: x = (1 + 3) / 2 = 2 and y = (1 + 5) / 2 = 3.
    EXPECT_EQ(scale, Vector3(2, 3, 1));
    EXPECT_TRUE(bands.TryGetScale(99, scale));
    EXPECT_EQ(scale, Vector3(3, 5, 1));
    EXPECT_TRUE(bands.TryGetScale(1, scale));
    EXPECT_EQ(scale, Vector3::zero);
    // Set to one first, because the previous check already left it at zero.
    scale = Vector3::one;
    EXPECT_FALSE(LevelScaleDataList().TryGetScale(1, scale));
    EXPECT_EQ(scale, Vector3::zero);
}

TEST(LevelScaleChanger, ScalesEachTargetAndSkipsWhatIsGone) {
    testing_support::TestWorld world;
    auto bands = std::make_shared<const LevelScaleDataList>(
        std::vector<LevelScaleDataList::ScaleLevelData>{{1, {1, 1, 1}}, {3, {2, 2, 2}}});
    auto& first = engine::SceneObject::Create("First").transform();
    auto& gone = engine::SceneObject::Create("Gone").transform();
    auto& last = engine::SceneObject::Create("Last").transform();
    auto& changer = engine::SceneObject::Create("Changer").AddComponent<LevelScaleChanger>();
    // The two entries that cannot be applied, a destroyed target and missing bands, sit between
    // good ones. Stopping at either would leave the last transform unscaled.
    changer.SetScaleDataList({{&first, bands}, {&gone, bands}, {&last, nullptr}, {&last, bands}});
    engine::Destroy(gone.sceneObject());
    // The step completes the destruction, so the changer meets a target that is really gone.
    world.Step();

    changer.Change(2);
    EXPECT_EQ(changer.Level(), 2);
    // Level 2 is halfway from 1 to 3, hence a scale of 1.5.
    EXPECT_EQ(first.localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(last.localScale(), Vector3(1.5f, 1.5f, 1.5f));

    changer.Change(0); // below every band: a zero scale, as the bands say
    EXPECT_EQ(first.localScale(), Vector3::zero);

    auto& empty = engine::SceneObject::Create("Empty").AddComponent<LevelScaleChanger>();
    empty.Change(7);
    // With no targets set, the level is not taken over either and stays at 0.
    EXPECT_EQ(empty.Level(), 0);
}
