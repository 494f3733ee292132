/*
 * Checks how the publisher, social, analytics and attribution SDKs are brought up and how game
 * events pass through them. EventSender refuses events until ExternalIntegrationManager reports
 * the publisher ready, which here takes one frame after the component is added. The SDK classes
 * are driven through static functions whose state can outlive a test, so the fixture resets them
 * before each one. The launch test runs the whole sequence, from Startup through the first scene
 * to the game scene.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/sdk/SocialSdk.h"
#include "game/analytics/EventSender.h"
#include "game/analytics/ExternalIntegrationManager.h"
#include "game/analytics/OrvaneEventSender.h"
#include "game/analytics/SocialSdkInitialize.h"
#include "game/analytics/Startup.h"
#include "support/TestWorld.h"

using namespace convoy;
using engine::PublisherSdk;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        PublisherSdk::Reset();
        engine::SocialSdk::Reset();
        engine::AnalyticsSdk::Reset();
        engine::AttributionSdk::Reset();
        // Files written under the persistent data path land in this test's own directory, which is
        // where the event test finds events.jsonl.
        engine::Application::SetPersistentDataPath(dir.str());
    }
    // This runs while world and dir still exist, since the fixture's members are destroyed after
    // TearDown.
    void TearDown() override { PublisherSdk::Reset(); }
    // Declared before world on purpose: members are destroyed in reverse order, so the directory
    // outlasts whatever runs in the world.
    TempDir dir;
    TestWorld world;
};

TEST_F(SdkTest, EventsAreRefusedUntilThePublisherReportsReady) {
    engine::SceneObject::Create("ExternalIntegrationManager").AddComponent<ExternalIntegrationManager>();
    // No frame has run since the component was added, so the publisher is not ready yet. The
    // refused send returns false, logs an error and records no event.
    EXPECT_FALSE(EventSender::Instance().IsReady());
    EXPECT_FALSE(EventSender::Instance().SendLevelStart(1));
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "Faild to SendLevelStart(), Not ready to send an event."));
    EXPECT_TRUE(PublisherSdk::SentEvents().empty());

    world.Step();
    ASSERT_TRUE(ExternalIntegrationManager::IsReadyOrvane());
    EXPECT_TRUE(EventSender::Instance().SendLevelStart(3));
    EXPECT_TRUE(EventSender::Instance().SendLevelComplete(3, 99, true));
    EXPECT_TRUE(EventSender::Instance().SendLevelFail(4));

    // The file holds one JSON object per line. Three lines for three accepted sends also show that
    // the refused start of level 1 was not stored for later delivery.
    std::ifstream in(dir.file("events.jsonl"));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_started");
    EXPECT_EQ(lines[1]["event"], "level_completed");
    EXPECT_EQ(lines[1]["level"], 3);
    EXPECT_FALSE(lines[1].contains("score")); // only the level number is passed on
    EXPECT_EQ(lines[2]["event"], "level_failed");
    EXPECT_EQ(lines[2]["level"], 4);
}

TEST_F(SdkTest, ReloadedManagerCopyLeavesTheSdkAlone) {
    // The builder runs at each load of the scene, so the second load makes a second manager while
    // SetDontDestroy(true) keeps the first one alive. That meeting of two copies is what the test
    // is after.
    engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {
        engine::SceneObject::Create("EIM").AddComponent<ExternalIntegrationManager>().SetDontDestroy(true);
    });
    engine::World::Get().LoadNow("Game");
    world.Step();
    ASSERT_TRUE(ExternalIntegrationManager::IsReadyOrvane());
    engine::SceneManager::LoadScene("Game");
    world.Step();
    EXPECT_TRUE(ExternalIntegrationManager::IsReadyOrvane()); // not reset by the rejected copy
    EXPECT_EQ(world.log().Count("dest EIM"), 2); // the rejected copy checks itself twice
}

TEST(OrvaneEventSenderTest, SeverityConversion) {
    using Sev = engine::AnalyticsSdk::Severity;
    // Plain integers are cast to the enum so that values outside its range can be tried: -1 and 6
    // fall back to Undefined, the same result as 0.
    const std::pair<int, Sev> cases[] = {{0, Sev::Undefined}, {6, Sev::Undefined}, {-1, Sev::Undefined},
                                         {1, Sev::Debug},     {4, Sev::Error},     {5, Sev::Critical}};
    for (auto [in, out] : cases)
        EXPECT_EQ(OrvaneEventSender::ConvertErrorSeverity(static_cast<ErrorSeverity>(in)), out) << in;
}

TEST_F(SdkTest, SocialSdkAlreadyInitialisedOnlyActivatesTheApp) {
    // The SDK is initialised with empty callbacks before the component exists, so _Awake finds it
    // already up. The count of 1 shows that the app is still activated, and just once.
    engine::SocialSdk::Init({}, {});
    auto& s = engine::SceneObject::Create("Social").AddComponent<SocialSdkInitialize>();
    s._Awake();
    EXPECT_EQ(engine::SocialSdk::ActivateAppCount(), 1);
}

TEST_F(SdkTest, SocialSdkFailureIsLoggedAndOverlayPausesTheGame) {
    // This has to be set before _Awake, which is where the initialisation is attempted.
    engine::SocialSdk::SetInitSucceeds(false);
    auto& s = engine::SceneObject::Create("Social").AddComponent<SocialSdkInitialize>();
    s._Awake();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Failed to Initialize the Quillbay SDK"));
    EXPECT_EQ(engine::SocialSdk::ActivateAppCount(), 0);
    // The argument tells whether the game is visible: false means the overlay covers it and time
    // stops, true sets the scale back to 1. The pause works even though initialisation failed.
    engine::SocialSdk::SimulateOverlay(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::SocialSdk::SimulateOverlay(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SdkTest, LaunchBringsUpEverySdkAndLoadsTheGameScene) {
    content::RegisterAll();
    // The frame rate, vertical sync and Startup instance are checked before the first scene is
    // loaded, so they must come from this call alone.
    Startup::Initialize();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
    ASSERT_NE(Startup::Instance(), nullptr);

    engine::World::Get().LoadNow(content::kFirstScene);
    // Checked before any step, so the activation must happen during the load itself. The other
    // SDKs are given three frames, in which the game scene also becomes the active one.
    EXPECT_EQ(engine::SocialSdk::ActivateAppCount(), 1);
    world.Step(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), content::kGameScene);
    EXPECT_TRUE(engine::AnalyticsSdk::IsInitialized());
    EXPECT_TRUE(engine::AttributionSdk::IsStarted());
    EXPECT_TRUE(ExternalIntegrationManager::IsReadyOrvane());
    // The start-up object, the social SDK and the attribution object outlive the first scene.
    EXPECT_NE(Startup::Instance(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<SocialSdkInitialize>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<engine::AttributionSdk>(), nullptr);
}

} // namespace
