// The real game drawn by the GL backend on a crowded course: ten tanks firing three ways
// into a hundred drums between twenty gates. The frame must stay a few dozen draw calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/desktop/FrameCapture.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/analytics/Startup.h"
#include "game/character/NeoPlayer.h"
#include "game/stage/GameDefine.h"
#include "support/QuietMesa.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestWorld;
using OT = convoy::GameDefine::ObjectType;

namespace {

constexpr int kWidth = 540, kHeight = 960;

nlohmann::json Row(OT type, float timing, float posX, float v1 = 0, float v2 = 0, float v3 = 0) {
    return {{"StageId", 1},     {"ObjectType", static_cast<int>(type)},
            {"Timing", timing}, {"PosX", posX},
            {"Value1", v1},     {"Value2", v2},
            {"Value3", v3}};
}

// Nine tank gates and a three-way gate right after the start, then, a little further on so
// the full squad fires at them for a while, ten rows of two number gates, each followed by
// two rows of five drums too tough to break in passing.
nlohmann::json CrowdedStage() {
    nlohmann::json rows = nlohmann::json::array();
    rows.push_back(Row(OT::Start, 0, 0.5f));
    float t = 0.8f;
    for (int i = 0; i < 9; ++i, t += 0.35f)
        rows.push_back(Row(OT::Panel_Tank, t, 0.5f, 1.0f));
    rows.push_back(Row(OT::Panel_Triple, t, 0.5f, 1.0f));
    t += 2.0f;
    for (int g = 0; g < 10; ++g) {
        rows.push_back(Row(OT::Panel_FireRate, t, 0.25f, 0.5f, 1, static_cast<float>(5 + g)));
        rows.push_back(Row(OT::Panel_Distance, t, 0.75f, 0.5f, 1, static_cast<float>(3 + g)));
        t += 0.5f;
        for (int r = 0; r < 2; ++r, t += 0.4f)
            for (float x : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
                rows.push_back(Row(OT::Gimmick_Drum_Tank, t, x, 2, 60));
        t += 0.3f;
    }
    rows.push_back(Row(OT::Goal, t + 2, 0.5f));
    return {{"Elements", rows}};
}

} // namespace

TEST(BusyFrameTest, CrowdedCourseDrawsInUnderSixtyCalls) {
    testing_support::UseQuietMesa();
    std::string error;
    auto context = gl::OffscreenContext::Create(kWidth, kHeight, error);
    if (!context) GTEST_SKIP() << "no off-screen GL 3.3 context: " << error;

    TempDir dir;
    TestWorld world;
    const std::filesystem::path tables = dir.path() / "res" / "DataTable";
    std::filesystem::create_directories(tables);
    const std::string src = std::string(CONVOY_SOURCE_DIR) + "/assets/Resources/DataTable/";
    for (const char* name : {"CharacterDataTable.json", "LevelEndSequenceDataTable.json"})
        std::filesystem::copy_file(src + name, tables / name);
    std::ofstream(tables / "StageDataTable.json") << CrowdedStage().dump();
    Resources::SetRoot(dir.file("res"));
    Application::SetPersistentDataPath(dir.file("data"));
    Random::InitState(1);
    Screen::SetResolution(kWidth, kHeight);

    convoy::content::RegisterAll();
    convoy::Startup::Initialize();
    World::Get().LoadNow(convoy::content::kFirstScene);
    world.StepSeconds(3.0f);
    // A tap on the title, then the finger goes down and stays: the squad drives and fires.
    // Nothing is drawn on the way to the crowd, which keeps the test quick.
    const Vector2 finger{kWidth * 0.5f, kHeight * 0.2f};
    Input::PointerDown(0, finger);
    world.Step(2);
    Input::PointerUp(0, finger);
    world.StepSeconds(0.5f);
    Input::PointerDown(0, finger);
    world.StepSeconds(5.0f);

    std::vector<std::string> searched;
    std::shared_ptr<gl::GlRenderBackend> backend = gl::GlRenderBackend::Create(FindGameFont(searched), error);
    ASSERT_TRUE(backend) << error;
    backend->SetTarget(context->framebuffer(), kWidth, kHeight);
    RenderSystem::SetBackend(backend);
    RenderSystem::SetKeepDrawList(true);
    RenderStats::ResetRun();
    std::size_t mostCommands = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        mostCommands = std::max(mostCommands, RenderSystem::drawList().commands().size());
    }
    // Set to compare the frame by eye or pixel by pixel between two builds.
    if (const char* png = std::getenv("CONVOY_BUSY_FRAME_PNG")) {
        std::vector<std::uint8_t> pixels;
        int w = 0, h = 0;
        ASSERT_TRUE(backend->ReadPixels(pixels, w, h));
        ASSERT_TRUE(WritePng(png, w, h, pixels, error)) << error;
    }
    // Ten tanks firing three ways into the crowd ahead, not yet run into it.
    auto* squad = SceneManager::FindObjectOfType<convoy::NeoPlayer>();
    ASSERT_NE(squad, nullptr);
    EXPECT_EQ(squad->TankCount(), 10);
    // Busy indeed: hundreds of meshes, labels, bullets and trails a frame.
    EXPECT_GT(mostCommands, 300u);
    EXPECT_LT(RenderStats::Run().maxDrawCalls, 60) << "most commands in a frame: " << mostCommands;
    std::printf("busy frame: at most %d draw calls, %zu commands\n", RenderStats::Run().maxDrawCalls,
                mostCommands);

    Input::PointerUp(0, finger);
    RenderSystem::SetKeepDrawList(false);
    RenderSystem::SetBackend(nullptr);
    World::Get().Reset();
}
