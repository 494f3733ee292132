/*
 * Play steps the world, has Watch read the game's state, then passes the finger's events to the
 * engine, so a touch takes effect in the next frame at the earliest. Watch gathers figures in
 * m_Current during GameWait and stores them once when a result state shows up. Its flags live in
 * the object, so they carry over from one call of Play to the next. WriteStageTable prepares a
 * folder whose path can be given to the constructor.
 */
#pragma once
// The whole game in-process, as the launcher runs it headless: the first scene, the real frame
// loop, and a finger fed into the engine's input after every frame. Watches each level as a
// player would see it: which stage, cleared or not, how long, how many tanks reached the goal.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/FingerEvent.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/sdk/SocialSdk.h"
#include "game/analytics/Startup.h"
#include "game/character/NeoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameParam.h"
#include "game/stage/StageManager.h"
#include "game/stage/object/Road.h"
#include "game/stage/object/gimmick/DrumGimmick.h"
#include "support/TestWorld.h"

namespace testing_support {

struct LevelResult {
    int stage = 0;
    bool cleared = false;
    long long frames = 0; // from the start of play to the end of the run
    int tanksAtGoal = 0;  // tanks that crossed the goal line, 0 when lost before it
    // The highest count seen in any frame of play, so later losses do not lower it.
    int mostTanks = 0;
    int kindAtEnd = 0;
    int drumsBroken = 0; // on the course, not behind the goal
};

// Works on engine state shared by the whole process, so two of these alive at once would drive the
// same world.
class GameRun {
public:
    using Finger = std::function<void(std::vector<convoy::app::FingerEvent>&)>;

    // `resources` empty: the built-in assets.
    explicit GameRun(const std::string& resources = "", float frameDt = 1.0f / 60.0f) : m_World(frameDt) {
        // The SDKs keep static state, so they are cleared before Startup::Initialize runs, or
        // calls from an earlier test could still show.
        engine::PublisherSdk::Reset();
        engine::SocialSdk::Reset();
        engine::AnalyticsSdk::Reset();
        engine::AttributionSdk::Reset();
        std::filesystem::create_directories(m_Dir.path() / "data");
        engine::Application::SetPersistentDataPath(m_Dir.file("data"));
        // Has to come after m_World is built, because TestWorld's constructor points the root back
        // at the built-in assets.
        if (!resources.empty()) engine::Resources::SetRoot(resources);
        convoy::content::RegisterAll();
        convoy::Startup::Initialize();
        engine::World::Get().LoadNow(convoy::content::kFirstScene);
    }
    ~GameRun() {
        // Runs before the members are destroyed, so scene objects go while the data directory
        // still exists.
        engine::World::Get().Reset();
        engine::PublisherSdk::Reset();
    }

    // Runs until `levels` results have been seen and their screens left, or `maxFrames`.
    std::vector<LevelResult> Play(const Finger& finger, int levels, long long maxFrames = 20000) {
        std::vector<LevelResult> results;
        std::vector<convoy::app::FingerEvent> events;
        for (long long frame = 0; frame < maxFrames; ++frame) {
            m_World.Step();
            Watch(results);
            // Having enough results is not enough: the last level's screen must have been left
            // too. m_Left is cleared when a level starts, so an earlier level's exit does not
            // count. Running out of frames returns fewer results than asked for.
            if (static_cast<int>(results.size()) >= levels && m_Left) break;
            events.clear();
            finger(events);
            for (const auto& e : events) {
                // Kept as the finger gave it, measured from the top left, before conversion to the
                // engine's coordinates.
                recorded.push_back(e);
                const engine::Vector2 p = engine::Screen::FromTopLeft({e.x, e.y});
                switch (e.type) {
                case convoy::app::FingerEvent::Type::Down:
                    engine::Input::PointerDown(0, p);
                    break;
                case convoy::app::FingerEvent::Type::Move:
                    engine::Input::PointerMove(0, p);
                    break;
                case convoy::app::FingerEvent::Type::Up:
                    engine::Input::PointerUp(0, p);
                    break;
                }
            }
        }
        return results;
    }

    // Gives an empty string when no save has been written yet.
    std::string SaveFile() const {
        std::ifstream in(m_Dir.file("data") + "/savedata.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<convoy::app::FingerEvent> recorded;

private:
    void Watch(std::vector<LevelResult>& results) {
        using State = convoy::GameManager::GameState;
        convoy::GameManager* game = convoy::GameManager::Instance();
        if (!game) return;
        // A different GameManager marks a new level, so the figures and flags start over. m_Left
        // stays set until play begins, so Play can still see that the last level was left.
        if (game != m_Game.Get()) {
            m_Game = game;
            m_Current = {};
            m_Playing = false;
            m_Reported = false;
        }
        const State state = game->CurrentState();
        convoy::StageManager* stage = game->m_Stage.Get();
        convoy::NeoPlayer* squad = stage ? stage->m_NeoPlayer.Get() : nullptr;
        if (state == State::GameWait && squad) {
            if (!m_Playing) {
                m_Playing = true;
                m_Left = false;
                // Read once, in the first frame of play; without a GameParam the stage stays 0.
                if (auto* param = convoy::GameParam::Instance()) m_Current.stage = param->CurrentStage();
            }
            ++m_Current.frames;
            m_Current.mostTanks = std::max(m_Current.mostTanks, squad->TankCount());
            const float goal = stage->m_Road ? stage->m_Road->Length() : 0.0f;
            // The first frame at or past the goal with tanks left fixes the number; later changes
            // do not touch it, as it is then no longer 0.
            if (m_Current.tanksAtGoal == 0 && squad->transform().position().z >= goal)
                m_Current.tanksAtGoal = squad->TankCount();
            m_Current.kindAtEnd = static_cast<int>(squad->CharacterType());
            // Counted afresh each frame and overwritten, not added up, so the total from the last
            // frame of GameWait is what remains.
            int broken = 0;
            for (const auto& ref : stage->CreateGimmickList())
                if (auto* drum = dynamic_cast<convoy::DrumGimmick*>(ref.Get()); drum && drum->IsBroken())
                    ++broken;
            m_Current.drumsBroken = broken;
        }
        // Either result state will do, and m_Reported keeps a level that passes through both, or
        // stays there for many frames, from being stored twice.
        if (m_Playing && !m_Reported && (state == State::Result || state == State::ResultWait)) {
            m_Current.cleared = game->IsStageClear();
            results.push_back(m_Current);
            m_Reported = true;
        }
        if (m_Reported && state == State::Reset) m_Left = true;
    }

    TempDir m_Dir;
    TestWorld m_World;
    engine::Ref<convoy::GameManager> m_Game;
    LevelResult m_Current;
    bool m_Playing = false;
    bool m_Reported = false;
    bool m_Left = false;
};

// A resources folder with the built-in character and level-end tables and the given stage rows.
inline std::string WriteStageTable(const TempDir& dir, const std::string& rows) {
    // The tables go in DataTable below the folder returned, which is the resources root. The
    // folder goes away with `dir`, so the caller must keep that alive while the game runs.
    const auto tables = dir.path() / "res" / "DataTable";
    std::filesystem::create_directories(tables);
    const std::string src = std::string(CONVOY_SOURCE_DIR) + "/assets/Resources/DataTable/";
    for (const char* name : {"CharacterDataTable.json", "LevelEndSequenceDataTable.json"})
        std::filesystem::copy_file(src + name, tables / name,
                                   std::filesystem::copy_options::overwrite_existing);
    // `rows` is put in as it is, so several rows need commas between them, and an empty string
    // gives a table with no stages.
    std::ofstream(tables / "StageDataTable.json") << "{\"Elements\": [" << rows << "]}";
    return dir.file("res");
}

} // namespace testing_support
