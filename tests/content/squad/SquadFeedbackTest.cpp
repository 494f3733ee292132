#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "content/squad/GateEffectLook.h"
#include "content/squad/SquadFeedback.h"
#include "engine/scene/SceneManager.h"
#include "support/GameRun.h"

using convoy::content::GateEffectLook;
using convoy::content::SquadFeedback;
using Kind = convoy::GameDefine::CharacterType;
using testing_support::GameRun;
using testing_support::TempDir;
using testing_support::WriteStageTable;

// What a rider joining says, for every kind: its name, marked up when it hits harder than the
// squad's kind and down when softer (without a character table: the higher kind hits harder).
TEST(SquadFeedbackTest, ARiderSaysItsKindAndWhetherItHitsHarderOrSofter) {
    struct Case {
        Kind before, taken;
        const char* text;
    };
    const Case cases[] = {
        {Kind::Tank_1, Kind::Tank_2, "TWIN \u2191"},   {Kind::Tank_2, Kind::Tank_3, "LASER \u2191"},
        {Kind::Tank_3, Kind::Tank_4, "ROCKET \u2191"}, {Kind::Tank_4, Kind::Tank_5, "HEAVY \u2191"},
        {Kind::Tank_5, Kind::Tank_1, "SCOUT \u2193"},  {Kind::Tank_3, Kind::Tank_2, "TWIN \u2193"},
        {Kind::Tank_1, Kind::Tank_1, "SCOUT"},         {Kind::Tank_5, Kind::Tank_5, "HEAVY"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SquadFeedback::RiderText(c.before, c.taken), c.text)
            << static_cast<int>(c.before) << " takes " << static_cast<int>(c.taken);
    EXPECT_EQ(SquadFeedback::GrowText(1), "+1 TANK");
}

namespace {

// Two gates side by side (a minus fire-rate gate and `other`), then a wall of three drums
// carrying `middle` in the middle one.
std::string Course(const std::string& other, int middle) {
    const std::string rows =
        "{\"StageId\": 1, \"ObjectType\": 1, \"Timing\": 0, \"PosX\": 0.5},"
        "{\"StageId\": 1, \"ObjectType\": 3, \"Timing\": 2.0, \"PosX\": 0.25, \"Value1\": 0.5, \"Value2\": "
        "2, \"Value3\": 10}," +
        other +
        "{\"StageId\": 1, \"ObjectType\": 6, \"Timing\": 5.0, \"PosX\": 0.17, \"Value1\": 1, \"Value2\": "
        "500},"
        "{\"StageId\": 1, \"ObjectType\": 6, \"Timing\": 5.0, \"PosX\": 0.5, \"Value1\": 2, \"Value2\": " +
        std::to_string(middle) +
        "},"
        "{\"StageId\": 1, \"ObjectType\": 6, \"Timing\": 5.0, \"PosX\": 0.83, \"Value1\": 1, \"Value2\": "
        "500},"
        "{\"StageId\": 1, \"ObjectType\": 2, \"Timing\": 8.0, \"PosX\": 0.5}";
    return rows;
}

struct Seen {
    std::vector<std::string> popped;
    int mostBadge = 0;
    int lossBursts = 0;
    bool betterLook = false, worseLook = false;
};

Seen PlayCourse(const char* model, const std::string& other, int middle) {
    TempDir dir;
    GameRun run(WriteStageTable(dir, Course(other, middle)));
    std::string error;
    const auto parsed = convoy::app::ParsePlayerModel(model, error);
    EXPECT_TRUE(parsed) << error;
    convoy::app::AutoPlayer player(*parsed, 1);
    Seen seen;
    run.Play(
        [&](auto& out) {
            player.Decide(out);
            if (const auto* feedback = engine::FindObjectOfType<SquadFeedback>()) {
                seen.popped = feedback->PoppedTexts();
                seen.mostBadge = std::max(seen.mostBadge, feedback->BadgeCount());
                seen.lossBursts = feedback->LossBursts();
            }
            if (const auto* look = engine::FindObjectOfType<GateEffectLook>())
                (look->ShowsWorse() ? seen.worseLook : seen.betterLook) = true;
        },
        1);
    return seen;
}

} // namespace

// The squad's changes as the player sees them in a played level: beside a tank gate the best
// player's tank gate pops "+1 TANK" and the badge counts two, the rider pops its kind, and the
// good gate keeps the gold rise; between two minus gates either shows the red fall, and the
// tank lost to a wall it cannot break its burst.
TEST(SquadFeedbackTest, APlayedLevelPopsWhatChangedCountsTanksAndColoursGatesByTheirEffect) {
    const Seen best = PlayCourse(
        "best", "{\"StageId\": 1, \"ObjectType\": 8, \"Timing\": 2.0, \"PosX\": 0.75, \"Value1\": 0.5},", 3);
    EXPECT_EQ(best.popped, (std::vector<std::string>{"+1 TANK", "TWIN \u2191"}));
    EXPECT_EQ(best.mostBadge, 2);
    EXPECT_TRUE(best.betterLook);
    EXPECT_FALSE(best.worseLook);

    const Seen worse = PlayCourse("worse",
                                  "{\"StageId\": 1, \"ObjectType\": 4, \"Timing\": 2.0, \"PosX\": 0.75, "
                                  "\"Value1\": 0.5, \"Value2\": 2, \"Value3\": 5},",
                                  500);
    EXPECT_TRUE(worse.worseLook);
    EXPECT_FALSE(worse.betterLook);
    EXPECT_EQ(worse.mostBadge, 1);
    EXPECT_GE(worse.lossBursts, 1) << "the squad drove into the wall";
}
