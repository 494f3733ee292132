/*
 * Runs the game's state machine through whole levels in a reduced scene and checks the order of
 * states, the screens, the sent events, the save file and the stage played after each reload. Flow
 * builds the scene, steps a world with a fixed frame time and stands in for the player by tapping
 * screens and raising the stage's end event. An end event leads through a staging to the result,
 * which writes the save, and a tap there leads through a fade to a scene reload. Scene parts are
 * replaced on each load, so what carries progress across is the save and GameParam.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/debug/DebugMenuContent.h"
#include "content/ui/Screens.h"
#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/ui/CanvasGroup.h"
#include "game/analytics/ExternalIntegrationManager.h"
#include "game/data/CharacterDataTable.h"
#include "game/data/LevelEndSequenceDataTable.h"
#include "game/data/SaveData.h"
#include "game/data/SaveDataManager.h"
#include "game/data/StageDataTable.h"
#include "game/debug/DebugMenu.h"
#include "game/debug/DebugOption.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameParam.h"
#include "game/flow/StagingBase.h"
#include "game/stage/StageManager.h"
#include "game/ui/FadeManager.h"
#include "scenario/ScenarioSupport.h"
#include "support/TestWorld.h"

using convoy::GameManager;
using convoy::GameParam;
using engine::PublisherSdk;
using engine::SceneObject;
using GS = GameManager::GameState;

namespace {

// Plays until the test lets it end.
class HeldStaging : public convoy::StagingBase {
public:
    // Never ends by itself: the machine stays in its staging wait until a test calls
    // SetInStaging(false), directly or through EndStagings. The counters show which staging ran
    // and how often.
    void StartStaging() override {
        ++starts;
        SetInStaging(true);
    }
    void Revert() override {
        ++reverts;
        SetInStaging(false);
    }
    int starts = 0;
    int reverts = 0;
};

// Defaults describe a first launch with all parts present; a test names just the fields it
// changes. The save text is read only while Flow is being constructed.
struct Options {
    int startStage = 1;
    bool randomAfterAllClear = false;
    bool stagings = true;
    bool saveManager = true;
    bool debugMenu = false;
    const char* save = nullptr; // the save file before the first load; none when null
    int sdkReadyFrames = 1;     // frames from the SDK's start to its ready report
};

// The alpha of a screen's canvas group is how these tests tell whether it is shown: 1 is fully
// visible, 0 hidden.
float AlphaOf(const convoy::UICanvasBase* screen) {
    return screen->CanvasGroupAlphaChanger()->CanvasGroup()->alpha();
}

// The game scene cut down to what the game state machine talks to: the managers it polls,
// the real screens, a bare stage manager (the game's first three stages, no course objects)
// and stagings the test holds. GameParam and the SDK manager survive reloads as in the game.
class Flow {
public:
    // The order matters: tables, SDK state, data path and save file must be in place before
    // LoadNow, because the scene is built inside that call. Resetting the SDK also drops events
    // sent by an earlier test.
    explicit Flow(Options o = {}) : options(o) {
        UseFirstThreeStages();
        PublisherSdk::Reset();
        PublisherSdk::SetReadyDelayFrames(o.sdkReadyFrames);
        engine::Application::SetPersistentDataPath(dir.str());
        if (o.save) {
            EXPECT_TRUE(engine::File::WriteAllTextAtomic(dir.file("savedata.json"), o.save));
        }
        // The callback keeps this Flow's address and runs again on every reload, which is why Flow
        // can be neither copied nor assigned.
        engine::SceneManager::RegisterScene("FlowStage", [this](engine::Scene&) { Build(); });
        engine::World::Get().LoadNow("FlowStage");
    }
    ~Flow() { PublisherSdk::Reset(); }
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;

    GameManager& Game() const { return *GameManager::Instance(); }
    GameParam& Param() const { return *GameParam::Instance(); }
    // Gives None while no game manager exists, so loops that step across a reload can keep asking
    // for the state.
    GS State() const { return GameManager::Instance() ? Game().CurrentState() : GS::None; }

    // The default limit of 400 frames is 20 seconds of game time at 0.05 seconds a frame.
    bool StepTo(GS state, int maxFrames = 400) {
        return world.StepUntil([&] { return State() == state; }, maxFrames);
    }
    // Returns void because the ASSERT macros need it. A failed assert leaves only this helper, and
    // the calling test goes on.
    void PlayToGameWait() {
        ASSERT_TRUE(StepTo(GS::TitleWait));
        screens.title->OnClick();
        ASSERT_TRUE(StepTo(GS::GameWait));
    }
    void EndStagings() {
        // Both pointers are null when the scene was built without stagings.
        if (goal) goal->SetInStaging(false);
        if (death) death->SetInStaging(false);
    }
    // Taps the shown result panel once its button is up.
    void TapResult() {
        convoy::UIResult& result = *screens.result;
        // The panel with a non-zero alpha is the one being shown, so the caller need not pass the
        // outcome. The matching button can come up later than the panel, hence the wait before the
        // tap.
        const bool win = AlphaOf(result.UiWin()) > 0.0f;
        engine::Button* button = win ? result.UiWin()->Button() : result.UiLose()->Button();
        ASSERT_TRUE(world.StepUntil([&] { return button->sceneObject().activeInHierarchy(); }, 100));
        if (win)
            result.UiWin()->OnClick();
        else
            result.UiLose()->OnClick();
    }
    // Plays one level through to the next scene load; returns the stage that was played.
    int PlayLevel(bool clear) {
        // Works from the title of the current scene and stops as soon as the next one is built, so
        // calls can follow each other. The load count is taken first because the reload is
        // recognised by its growth.
        const int before = loads;
        PlayToGameWait();
        // Read before the level ends, since the result moves the progress on: clearing stage 1
        // returns 1 although the save then says 2. A run that never reaches the reload returns -1.
        const int played = Param().CurrentStage();
        stage->OnStageEndEvent.Raise(clear);
        EndStagings();
        EXPECT_TRUE(StepTo(GS::ResultWait));
        TapResult();
        EXPECT_TRUE(world.StepUntil([&] { return loads > before; }));
        return loads > before ? played : -1;
    }
    // Parses the file on disk and not the save manager's data, so it shows what a new launch would
    // find.
    convoy::SaveData SavedFile() const {
        std::string text;
        convoy::SaveData data;
        EXPECT_TRUE(engine::File::ReadAllText(dir.file("savedata.json"), text));
        EXPECT_TRUE(engine::Json::FromJson(text, data)) << text;
        return data;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        // Each event becomes its name and level, as in "level_started 1", so order and content are
        // compared in one go.
        for (const auto& e : PublisherSdk::SentEvents())
            out.push_back(e.name + " " + std::to_string(e.level));
        return out;
    }

    // The shipped tables cut to three stages, so the progression has a fixed last stage.
    void UseFirstThreeStages() {
        scenario::WriteShippedTablesUpTo(dir.path() / "res", 3);
        engine::Resources::SetRoot(dir.file("res"));
    }

    Options options;
    // Declared before the world and so destroyed after it: the save file and the tables lie under
    // this directory.
    testing_support::TempDir dir;
    // Frames last 0.05 seconds, 20 to the second; the frame limits in the tests are counted with
    // that.
    testing_support::TestWorld world{0.05f};
    int loads = 0;
    // The current scene's parts, replaced on every load.
    convoy::content::Screens screens;
    // These point into the current scene. A copy kept across a reload refers to the old scene's
    // objects, so tests read them through flow again afterwards.
    convoy::StageManager* stage = nullptr;
    convoy::FadeManager* fade = nullptr;
    HeldStaging* goal = nullptr;
    HeldStaging* death = nullptr;

private:
    void Build() {
        // Stands at 1 once the constructor is done, so a value of 2 means one reload.
        ++loads;
        SceneObject::Create("ExternalIntegrationManager")
            .AddComponent<convoy::ExternalIntegrationManager>()
            .SetDontDestroy(true);
        // Each load builds another GameParam next to the one marked to survive, so tests reach it
        // through Instance() and not through a stored reference.
        auto& param = SceneObject::Create("GameParam").AddComponent<GameParam>();
        param.m_startStage = options.startStage;
        param.m_stageAllClearStartStageRandom = options.randomAfterAllClear;
        param.SetDontDestroy(true);
        auto& tables = SceneObject::Create("DataTables");
        tables.AddComponent<convoy::CharacterDataTable>();
        tables.AddComponent<convoy::StageDataTable>();
        tables.AddComponent<convoy::LevelEndSequenceDataTable>();
        if (options.saveManager)
            SceneObject::Create("SaveDataManager").AddComponent<convoy::SaveDataManager>();
        fade = &SceneObject::Create("FadeManager").AddComponent<convoy::FadeManager>();
        stage = &SceneObject::Create("Stage").AddComponent<convoy::StageManager>();
        screens = convoy::content::BuildScreens(nullptr);
        if (options.debugMenu) convoy::content::BuildDebugMenu(nullptr);
        // Cleared on every load, so without stagings the machine is given null for both.
        goal = death = nullptr;
        if (options.stagings) {
            goal = &SceneObject::Create("GoalStaging").AddComponent<HeldStaging>();
            death = &SceneObject::Create("DeathStaging").AddComponent<HeldStaging>();
        }
        // Comes last, because the stage, screens and stagings assigned below have to exist first.
        auto& game = SceneObject::Create("GameManager").AddComponent<GameManager>();
        game.m_Stage = stage;
        game.m_UiTitle = screens.title;
        game.m_UiGame = screens.game;
        game.m_UiResult = screens.result;
        game.m_GoalStaging = goal;
        game.m_DeathStaging = death;
    }
};

} // namespace

TEST(GameManagerTest, OneLevelRunsInPlayOrderAndTheReloadedScenePlaysTheNextStage) {
    Flow flow({.sdkReadyFrames = 3}); // late enough to see the SDK wait
    std::vector<GS> seen;
    for (int frame = 0; frame < 200 && flow.State() != GS::TitleWait; ++frame) {
        flow.world.Step();
        // Notes a state only when it changes, so one that lasts several frames, such as the SDK
        // wait, appears once. It is sampled after each step, so a state passed through inside a
        // single frame would be missing from the list.
        if (seen.empty() || seen.back() != flow.State()) seen.push_back(flow.State());
    }
    EXPECT_EQ(seen, (std::vector<GS>{GS::OrvaneSdkInit, GS::SaveDataLoad, GS::DataLoad, GS::StageCreate,
                                     GS::FadeIn, GS::FadeInWait, GS::Title, GS::TitleWait}));
    EXPECT_EQ(flow.goal->reverts, 1);
    EXPECT_EQ(flow.death->reverts, 1);
    EXPECT_EQ(flow.fade->Progress(), 0.0f) << "uncovered before the title";
    EXPECT_EQ(flow.Param().StageMax(), 3) << "from the stage table";
    EXPECT_EQ(AlphaOf(flow.screens.title), 1.0f);
    EXPECT_FALSE(flow.stage->IsUpdateActive());

    // The tap counts only once the title has faded out.
    flow.screens.title->OnClick();
    int fadeFrames = 0;
    while (flow.screens.title->IsWaiting() && fadeFrames < 100) {
        EXPECT_EQ(flow.State(), GS::TitleWait) << "frame " << fadeFrames;
        flow.world.Step();
        ++fadeFrames;
    }
    // One second at 0.05 seconds a frame is 20 steps; asking for 19 leaves room for rounding in
    // the summed time.
    EXPECT_GE(fadeFrames, 19) << "a one-second fade";
    ASSERT_TRUE(flow.StepTo(GS::GameWait, 3));
    EXPECT_EQ(AlphaOf(flow.screens.title), 0.0f);
    EXPECT_EQ(AlphaOf(flow.screens.game), 1.0f);
    EXPECT_TRUE(flow.stage->IsUpdateActive());
    EXPECT_EQ(flow.Events(), (std::vector<std::string>{"level_started 1"}));

    // The goal stops the level inside the event call, in the frame the squad got there.
    flow.stage->OnStageEndEvent.Raise(true);
    EXPECT_EQ(flow.State(), GS::GoalStagingWait);
    EXPECT_TRUE(flow.Game().IsStageClear());
    EXPECT_EQ(AlphaOf(flow.screens.game), 0.0f);
    EXPECT_FALSE(flow.stage->IsUpdateActive());
    EXPECT_EQ(flow.goal->starts, 1);
    EXPECT_EQ(flow.death->starts, 0);
    flow.world.Step(10);
    EXPECT_EQ(flow.State(), GS::GoalStagingWait) << "held while the staging plays";
    flow.goal->SetInStaging(false);
    // The machine advances one state a frame here: the ended staging is noticed on this step, and
    // the panel is up after the next.
    flow.world.Step();
    EXPECT_EQ(flow.State(), GS::Result);
    flow.world.Step();
    EXPECT_EQ(flow.State(), GS::ResultWait);
    EXPECT_EQ(AlphaOf(flow.screens.result->UiWin()), 1.0f);
    EXPECT_EQ(flow.Events(), (std::vector<std::string>{"level_started 1", "level_completed 1"}));
    EXPECT_EQ(flow.SavedFile().stage_id, 2) << "written before the tap";

    flow.TapResult();
    flow.world.Step();
    EXPECT_EQ(flow.State(), GS::ResultWait) << "the panel is still fading";
    ASSERT_TRUE(flow.StepTo(GS::Reset, 40));
    EXPECT_EQ(flow.loads, 1);
    // The cover closes before the reload, restarted on every frame from where it is. Read
    // after the frame's updates: the reload itself comes at the end of the frame.
    std::vector<float> covering;
    // Starts below any real progress, so the check also fails if no frame in the Exit state was
    // seen.
    float coverAtReload = -1.0f;
    // Holds the old scene's cover, because flow.fade is replaced as soon as the new scene is
    // built. The hook reads it in the Reset and Exit states, before the reload at the end of the
    // frame.
    convoy::FadeManager* cover = flow.fade;
    const auto hook = engine::FrameLoop::AddHook(engine::FramePhase::AfterUpdate, [&] {
        if (flow.State() == GS::Reset) covering.push_back(cover->Progress());
        if (flow.State() == GS::Exit) coverAtReload = cover->Progress();
    });
    ASSERT_TRUE(flow.world.StepUntil([&] { return flow.loads > 1; }, 40));
    // The hook captures locals of this test by reference, so it has to go before they do.
    engine::FrameLoop::RemoveHook(hook);
    EXPECT_EQ(coverAtReload, 1.0f) << "covered when the scene reloads";
    ASSERT_FALSE(covering.empty());
    for (size_t i = 1; i < covering.size(); ++i)
        EXPECT_GT(covering[i], covering[i - 1]);

    ASSERT_TRUE(flow.StepTo(GS::TitleWait));
    EXPECT_EQ(flow.Param().CurrentStage(), 2);
    EXPECT_FALSE(flow.Game().IsStageClear()) << "a fresh machine";
}

TEST(GameManagerTest, AStageEndCountsOnlyWhileTheLevelRuns) {
    // Both outcomes are tried as the first end, so neither can win by some fixed priority; the
    // first one raised during the level decides.
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "goal" : "death");
        Flow flow;
        ASSERT_TRUE(flow.StepTo(GS::TitleWait));
        // Raises both ends on the title. If either were taken, the machine would leave TitleWait
        // or a staging would start.
        flow.stage->OnStageEndEvent.Raise(!clear);
        flow.stage->OnStageEndEvent.Raise(clear);
        EXPECT_EQ(flow.State(), GS::TitleWait) << "before the level starts";
        EXPECT_EQ(flow.goal->starts + flow.death->starts, 0);

        flow.PlayToGameWait();
        flow.stage->OnStageEndEvent.Raise(clear);
        HeldStaging& played = clear ? *flow.goal : *flow.death;
        const GS waiting = clear ? GS::GoalStagingWait : GS::DeathStagingWait;
        EXPECT_EQ(flow.State(), waiting);
        // The other end arriving during the staging (the last tank lost after the goal,
        // say) must not flip the result or start the other staging.
        flow.stage->OnStageEndEvent.Raise(!clear);
        flow.stage->OnStageEndEvent.Raise(clear);
        EXPECT_EQ(flow.State(), waiting);
        EXPECT_EQ(flow.Game().IsStageClear(), clear);
        EXPECT_EQ(played.starts, 1);
        // Summing both counters shows that the other staging never started as well as that this
        // one ran once.
        EXPECT_EQ(flow.goal->starts + flow.death->starts, 1);

        flow.EndStagings();
        ASSERT_TRUE(flow.StepTo(GS::ResultWait));
        // Taken after the result has been sent, so a later end event that sent a second one would
        // make the lists differ.
        const auto events = flow.Events();
        flow.stage->OnStageEndEvent.Raise(!clear);
        EXPECT_EQ(flow.State(), GS::ResultWait);
        flow.world.Step(3);
        EXPECT_EQ(flow.State(), GS::ResultWait);
        EXPECT_EQ(flow.Game().IsStageClear(), clear);
        EXPECT_EQ(flow.Events(), events) << "no second result";
        EXPECT_EQ(AlphaOf(flow.screens.result->UiWin()), clear ? 1.0f : 0.0f);
        EXPECT_EQ(AlphaOf(flow.screens.result->UiLose()), clear ? 0.0f : 1.0f);
        // The file agrees: four end events were raised during and after the level, and one result
        // was counted.
        EXPECT_EQ(flow.SavedFile().stage_clear_count, 1);
    }
}

TEST(GameManagerTest, WithoutStagingsTheWaitPassesToResultOnItsFirstRun) {
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "goal" : "death");
        Flow flow({.stagings = false});
        flow.PlayToGameWait();
        flow.stage->OnStageEndEvent.Raise(clear);
        // Even with nothing to play, the wait state is entered inside the event call; passing on
        // is left to the next step.
        EXPECT_EQ(flow.State(), clear ? GS::GoalStagingWait : GS::DeathStagingWait);
        flow.world.Step();
        EXPECT_EQ(flow.State(), GS::Result);
        flow.world.Step();
        EXPECT_EQ(flow.State(), GS::ResultWait);
        EXPECT_EQ(flow.Game().IsStageClear(), clear);
    }
}

TEST(GameManagerTest, TheResultRecordsEveryOutcomeSendsThePlayedStageAndMovesOnOnlyAfterAClear) {
    struct Case {
        int savedBefore;
        int stage;
        bool clear;
        const char* event;
        int savedStage;
        bool once; // true from the first result on the highest stage on
    };
    // In the third row a clear of stage 3, the last, wraps the saved stage to 1, while in the
    // fourth a loss keeps it at 3. Both set the once flag, so that depends on the stage reached
    // and not on the outcome.
    const Case cases[] = {
        {1, 1, true, "level_completed 1", 2, false},
        {1, 1, false, "level_failed 1", 1, false},
        {3, 3, true, "level_completed 3", 1, true},
        {3, 3, false, "level_failed 3", 3, true},
        // A save past the last stage plays the last; the event and the save name the stage played.
        {9, 3, false, "level_failed 3", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "save " << c.savedBefore << (c.clear ? " clear" : " loss"));
        // Holds only the stage number, so the counts checked below start from nothing. The string
        // must stay alive while Flow is constructed, since the option is a bare pointer to its
        // text.
        const std::string save = R"({"stage_id":)" + std::to_string(c.savedBefore) + "}";
        Flow flow({.save = save.c_str()});
        flow.PlayToGameWait();
        ASSERT_EQ(flow.Param().CurrentStage(), c.stage);
        flow.stage->OnStageEndEvent.Raise(c.clear);
        flow.EndStagings();
        ASSERT_TRUE(flow.StepTo(GS::ResultWait));
        EXPECT_EQ(flow.Events(),
                  (std::vector<std::string>{"level_started " + std::to_string(c.stage), c.event}));
        EXPECT_EQ(AlphaOf(flow.screens.result->UiWin()), c.clear ? 1.0f : 0.0f);
        EXPECT_EQ(AlphaOf(flow.screens.result->UiLose()), c.clear ? 0.0f : 1.0f);

        // Read before the tap, so the result alone has to have written it.
        const convoy::SaveData saved = flow.SavedFile();
        EXPECT_EQ(saved.stage_id, c.savedStage);
        EXPECT_EQ(saved.GetClearCount(c.stage), 1) << "counted for a loss as well";
        EXPECT_EQ(saved.stage_clear_count, 1);
        EXPECT_EQ(saved.once, c.once);
        // Follows the stage and not the outcome: the rows that lose on stage 3 expect true as
        // well.
        EXPECT_EQ(saved.isFirstClear, c.stage == 3);

        flow.TapResult();
        ASSERT_TRUE(flow.world.StepUntil([&] { return flow.loads > 1; }));
        ASSERT_TRUE(flow.StepTo(GS::TitleWait));
        EXPECT_EQ(flow.Param().CurrentStage(), c.savedStage) << "the reloaded scene plays what was saved";
    }
}

TEST(GameManagerTest, StagesFollowAcrossReloadsFromTheSaveAndTheAllClearSwitch) {
    // Each entry in clears is the outcome of one level, and played holds the stage it was played
    // on. Clears of {false, true, false, true} give {1, 1, 2, 2}: the loss repeats 1, the clear
    // moves to 2, the next loss repeats 2.
    struct Case {
        const char* name;
        Options options;
        std::vector<bool> clears;
        std::vector<int> played;
    };
    const Case cases[] = {
        {"first launch, wrap after the last", {}, {true, true, true, true}, {1, 2, 3, 1}},
        // The save records 4 after the last clear; the reload plays 3 once more, then random
        // order, which with three stages can only alternate between 1 and 2.
        {"all-clear switch",
         {.randomAfterAllClear = true},
         {true, true, true, true, true, true},
         {1, 2, 3, 3, 1, 2}},
        {"a loss replays the stage", {}, {false, true, false, true}, {1, 1, 2, 2}},
        {"first launch starts at the start stage", {.startStage = 2}, {true}, {2}},
        {"the save beats the start stage", {.startStage = 2, .save = R"({"stage_id":1})"}, {true}, {1}},
        {"a saved stage past the last plays the last", {.save = R"({"stage_id":9})"}, {true, true}, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new Flow with its own directory, so no save carries over from the case
        // before.
        Flow flow(c.options);
        std::vector<int> played;
        for (const bool clear : c.clears)
            played.push_back(flow.PlayLevel(clear));
        EXPECT_EQ(played, c.played);
    }
}

TEST(GameManagerTest, AStageForcedFromTheDebugMenuIsPlayedOnceAndWrittenToTheSave) {
    // The save says 1, so a 3 after the reload can only come from the menu.
    Flow flow({.debugMenu = true, .save = R"({"stage_id":1})"});
    ASSERT_TRUE(flow.StepTo(GS::TitleWait));
    convoy::DebugOption& option = *convoy::DebugMenu::Instance()->GetComponent<convoy::DebugOption>();
    option.OnClickDebugMenuButton(); // widens the slider to the loaded stage count
    option.StageIdSlider()->OnEndEdit("3");
    std::vector<convoy::DebugButton*> buttons;
    // The true includes inactive objects, so a button is found even if its part of the menu is
    // closed.
    convoy::DebugMenu::Instance()->sceneObject().GetComponentsInChildren(buttons, true);
    convoy::DebugButton* go = nullptr;
    for (convoy::DebugButton* b : buttons)
        if (b->m_Text->text() == "GO!") go = b;
    ASSERT_NE(go, nullptr);
    go->Button()->onClick.Raise();
    flow.world.Step();
    ASSERT_EQ(flow.loads, 2) << "the menu reloads without passing through Reset";

    ASSERT_TRUE(flow.StepTo(GS::TitleWait));
    EXPECT_EQ(flow.Param().CurrentStage(), 3);
    EXPECT_FALSE(flow.Param().IsDebugStage()) << "consumed by the load";
    EXPECT_EQ(convoy::SaveDataManager::Instance()->GetSaveData()->stage_id, 3);

    // A loss on the forced stage keeps it, now from the save.
    EXPECT_EQ(flow.PlayLevel(false), 3);
    // Traces the save: the loss leaves 3, so the next level is 3 again, and clearing it, the last
    // stage, wraps the save to 1.
    EXPECT_EQ(flow.SavedFile().stage_id, 3);
    EXPECT_EQ(flow.PlayLevel(true), 3);
    EXPECT_EQ(flow.SavedFile().stage_id, 1);
}

TEST(GameManagerTest, ReloadFromDebugOptionEndsTheLevelAndStartsTheFadeOutInTheSameCall) {
    Flow flow;
    flow.PlayToGameWait();
    flow.Game().ReloadFromDebugOption();
    // Checked before any step, so the fade must have started inside the reload call itself.
    EXPECT_TRUE(flow.fade->IsFading());
    flow.stage->OnStageEndEvent.Raise(true);
    EXPECT_EQ(flow.goal->starts, 0) << "the level is over";
    ASSERT_TRUE(flow.world.StepUntil([&] { return flow.loads == 2; }, 40));
    EXPECT_EQ(flow.Events(), (std::vector<std::string>{"level_started 1"})) << "no result";
    // No save existed at the start and no result was reached, so this way of leaving a level must
    // not create the file.
    EXPECT_FALSE(engine::File::Exists(flow.dir.file("savedata.json")));
}

TEST(GameManagerTest, WaitsForTheSdkAndTheSaveManager) {
    {
        Flow flow({.sdkReadyFrames = 15});
        // Twelve steps fall short of the 15 frames the SDK needs, so the machine must still be in
        // its first wait. It then gets 60 more to reach the title.
        flow.world.Step(12);
        EXPECT_EQ(flow.State(), GS::OrvaneSdkInit);
        EXPECT_TRUE(flow.StepTo(GS::TitleWait, 60));
    }
    {
        Flow flow({.saveManager = false});
        // The wait has no way past a missing save manager: after 30 frames, 1.5 seconds, the
        // machine has not moved on.
        flow.world.Step(30);
        EXPECT_EQ(flow.State(), GS::SaveDataLoad);
        EXPECT_EQ(flow.fade->Progress(), 1.0f) << "the screen stays covered";
    }
}
