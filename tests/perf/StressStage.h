#pragma once
// The game's own MainStage scene on a course written for load: twenty gates that grow the
// squad to ten tanks, switch it to the three-way pattern and take the fire interval to its
// minimum, then rows of money drums, all played by a held finger that weaves a little.
// Shared by the allocation test and the stress benchmark.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/io/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/character/NeoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/stage/GameDefine.h"
#include "game/stage/StageManager.h"
#include "game/ui/UITitle.h"

namespace perf {

struct StressCourse {
    int gates = 20;
    int drums = 100;
    int drumsPerRow = 3;
    float firstDrumTiming = 9.0f;
    // Seconds at the squad's speed between drum rows.
    float drumRowSpacing = 0.45f;
    int drumCount = 20;
    float goalTiming = 80.0f;
};

class StressStage {
public:
    static constexpr float kFrameDt = 1.0f / 60.0f;

    // `sourceDir` holds the shipped assets (the character table is taken from there);
    // `dataDir` receives the course tables and the save file.
    StressStage(const std::string& sourceDir, const std::filesystem::path& dataDir,
                const StressCourse& course)
        : m_DataDir(dataDir) {
        namespace fs = std::filesystem;
        fs::create_directories(dataDir / "DataTable");
        fs::copy_file(fs::path(sourceDir) / "assets/Resources/DataTable/CharacterDataTable.json",
                      dataDir / "DataTable/CharacterDataTable.json", fs::copy_options::overwrite_existing);
        Write("DataTable/StageDataTable.json", StageTable(course));
        Write("DataTable/LevelEndSequenceDataTable.json",
              R"({"Elements": [{"StageId": 1, "BaseColorCode": "#FF5252", "Timing": 1.2, "Value": 10}]})");

        engine::FrameLoop::Reset();
        engine::Application::Reset();
        engine::Resources::ClearTemplates();
        engine::PublisherSdk::Reset();
        engine::Input::Reset();
        engine::Random::InitState(1);
        engine::Resources::SetRoot(dataDir.string());
        engine::Application::SetPersistentDataPath(dataDir.string());
        convoy::content::RegisterAll();
        engine::World::Get().LoadNow(convoy::content::kGameScene);
    }
    ~StressStage() { engine::FrameLoop::Reset(); }
    StressStage(const StressStage&) = delete;
    StressStage& operator=(const StressStage&) = delete;

    // Steps through loading and the title, takes the strongest tank kind (as the debug
    // menu does), and puts the finger down. False if the run never began.
    bool Begin() {
        using GS = convoy::GameManager::GameState;
        if (!StepUntil([] { return State() == GS::TitleWait; }, 600)) return false;
        convoy::GameManager* game = convoy::GameManager::Instance();
        game->SetPlayerCharacterType(convoy::GameDefine::CharacterType::Tank_5);
        if (convoy::UITitle* title = game->m_UiTitle.Get()) title->OnClick();
        if (!StepUntil([] { return State() == GS::GameWait; }, 600)) return false;
        m_Finger = engine::Vector2(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f);
        engine::Input::PointerDown(0, m_Finger);
        return true;
    }

    // One frame with the finger held, drifting slowly from side to side.
    void Step() {
        ++m_Frame;
        const float x =
            engine::Screen::width() * 0.5f + 40.0f * engine::Mathf::Sin(static_cast<float>(m_Frame) * 0.05f);
        const engine::Vector2 next(std::round(x), m_Finger.y);
        if (next.x != m_Finger.x) {
            m_Finger = next;
            engine::Input::PointerMove(0, m_Finger);
        }
        engine::FrameLoop::Step(kFrameDt);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
    }

    static convoy::GameManager::GameState State() {
        convoy::GameManager* game = convoy::GameManager::Instance();
        return game ? game->CurrentState() : convoy::GameManager::GameState::None;
    }
    static convoy::NeoPlayer* Squad() {
        convoy::GameManager* game = convoy::GameManager::Instance();
        convoy::StageManager* stage = game ? game->m_Stage.Get() : nullptr;
        return stage ? stage->m_NeoPlayer.Get() : nullptr;
    }

private:
    template <class F> static bool StepUntil(F done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            engine::FrameLoop::Step(kFrameDt);
        return done();
    }

    void Write(const char* name, const std::string& text) const {
        std::ofstream out(m_DataDir / name, std::ios::binary | std::ios::trunc);
        out << text;
    }

    static std::string StageTable(const StressCourse& course) {
        using Type = convoy::GameDefine::ObjectType;
        std::ostringstream s;
        bool first = true;
        auto row = [&](Type type, float timing, float posX, float v1 = 0, float v2 = 0, float v3 = 0) {
            s << (first ? "" : ",\n") << R"({"StageId": 1, "ObjectType": )" << static_cast<int>(type)
              << R"(, "Timing": )" << timing << R"(, "PosX": )" << posX << R"(, "Value1": )" << v1
              << R"(, "Value2": )" << v2 << R"(, "Value3": )" << v3 << "}";
            first = false;
        };
        s << "{\"Elements\": [\n";
        row(Type::Start, 0.0f, 0.5f);
        // Nine tank gates make ten tanks, one gate switches to three ways, the rest shorten
        // the interval (clamped at the kind's minimum). Each spans the road.
        for (int g = 0; g < course.gates; ++g) {
            const float timing = 1.0f + 0.4f * static_cast<float>(g);
            if (g < 9)
                row(Type::Panel_Tank, timing, 0.5f, 1.0f);
            else if (g == 9)
                row(Type::Panel_Triple, timing, 0.5f, 1.0f);
            else
                row(Type::Panel_FireRate, timing, 0.5f, 1.0f, 1.0f, 50.0f); // Plus 50
        }
        const int money = 6;
        const int perRow = std::max(1, course.drumsPerRow);
        for (int d = 0; d < course.drums; ++d) {
            const int r = d / perRow, c = d % perRow;
            const float timing = course.firstDrumTiming + course.drumRowSpacing * static_cast<float>(r);
            const float posX = (static_cast<float>(c) + 0.5f) / static_cast<float>(perRow);
            row(Type::Gimmick_Drum_Tank, timing, posX, static_cast<float>(money),
                static_cast<float>(course.drumCount));
        }
        row(Type::Goal, course.goalTiming, 0.5f);
        s << "\n]}\n";
        return s.str();
    }

    std::filesystem::path m_DataDir;
    engine::Vector2 m_Finger;
    long long m_Frame = 0;
};

} // namespace perf
