/*
 * Checks labels that follow a target in the world, and the pool manager that hands them out. The
 * labels come from a template with three texts, a sprite and a counting staging, and the tests
 * obtain them through a manager wired in Scene, so even the label tests go through the pool. Each
 * test creates its TestWorld before any scene object and uses its Step calls to run frames. Init,
 * UpdateValue and ForceFollowUp are called directly, and the results are read back from the
 * label's components.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/flow/StagingBase.h"
#include "game/ui/FollowUpLabel.h"
#include "game/ui/FollowUpLabelManager.h"
#include "game/ui/TextMeshOutline.h"
#include "support/TestWorld.h"

using convoy::FollowUpLabel;
using convoy::FollowUpLabelManager;
using engine::Color32;
using engine::SceneObject;
using engine::Vector3;
using Text = FollowUpLabel::TextSettingsData;
using Sprite = FollowUpLabel::SpriteSettingsData;

namespace {

// Counts the calls instead of playing anything, so a test can tell a revert from a start. The
// counters are never reset, so an expected number covers everything since the component was
// created.
class CountingStaging : public convoy::StagingBase {
public:
    void StartStaging() override { ++starts; }
    void Revert() override { ++reverts; }
    int starts = 0;
    int reverts = 0;
};

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

// A label with three texts (preset to "keep" at size 7), one sprite and a counting staging.
engine::Template<FollowUpLabel> LabelTemplate() {
    return engine::Template<FollowUpLabel>("Label", [](SceneObject& root) -> FollowUpLabel& {
        auto& label = root.AddComponent<FollowUpLabel>();
        for (int i = 0; i < 3; ++i) {
            auto& text = SceneObject::Create("Text", &root.transform()).AddComponent<engine::TextMesh>();
            // The presets act as markers: a text that still reads "keep" or has size 7 afterwards
            // was not written by the label.
            text.SetText("keep");
            text.SetFontSize(7);
            label.m_TextList.emplace_back(&text);
        }
        label.m_SpriteList.emplace_back(&SceneObject::Create("Sprite", &root.transform()).AddComponent<engine::SpriteRenderer>());
        label.m_Staging = &root.AddComponent<CountingStaging>();
        label.m_MoveTime = 0.1f;
        return label;
    });
}

// Wires a manager to its surroundings. Members are initialised in declaration order, so
// destination and lookAt must stay above manager, whose initialiser passes them to Make.
struct Scene {
    SceneObject& destination = SceneObject::Create("Destination");
    SceneObject& lookAt = SceneObject::Create("LookAt");
    SceneObject& target = SceneObject::Create("Target");
    FollowUpLabelManager& manager = Make(destination, lookAt);

    static FollowUpLabelManager& Make(SceneObject& destination, SceneObject& lookAt) {
        auto& object = SceneObject::Create("Manager");
        // The object sleeps while the component is added and its fields are filled, so the manager
        // finds template, destination and look-at target in place when SetActive(true) wakes it.
        object.SetActive(false);
        auto& m = object.AddComponent<FollowUpLabelManager>();
        m.m_FollowUpLabelTemplate = LabelTemplate();
        m.m_Destination = &destination.transform();
        m.m_LookAtTarget = &lookAt.transform();
        object.SetActive(true);
        return m;
    }

    // Call this only while UsagePermission is on: a refused request leaves the pointer null, and a
    // failed EXPECT_TRUE does not stop the function before the dereference.
    FollowUpLabel& Get() {
        FollowUpLabel* label = nullptr;
        EXPECT_TRUE(manager.TryGetLabel(label));
        return *label;
    }
};

engine::TextMesh& TextOf(FollowUpLabel& label, int i) { return *label.m_TextList[static_cast<std::size_t>(i)]; }

} // namespace

// Settings pair with texts by index, and two settings meet three texts here. The second setting
// has neither callback nor defaults, so text 1 is emptied but keeps size 7, while text 2 has no
// partner and still reads "keep". The staging callback returns true, which makes Init revert the
// staging once.
TEST(FollowUpLabelTest, InitFillsOnlyPairedTextsAndAppliesTheDefaultsThatAreSet) {
    testing_support::TestWorld world;
    Scene scene;
    scene.lookAt.transform().SetPosition({0, 0, -10});
    FollowUpLabel& label = scene.Get();
    label.Init(&scene.target.transform(),
               {Text([] { return std::string("12"); }, 30.0f, kRed, 0.25f, kBlue),
                Text({}, std::nullopt, std::nullopt)},
               std::vector<Sprite>{Sprite(kGreen)}, [] { return true; });

    EXPECT_EQ(TextOf(label, 0).text(), "12");
    EXPECT_EQ(TextOf(label, 0).fontSize(), 30);
    EXPECT_EQ(Color32(TextOf(label, 0).color()), kRed);
    EXPECT_FLOAT_EQ(convoy::TextMeshOutline::Width(TextOf(label, 0)), 0.25f);
    EXPECT_EQ(convoy::TextMeshOutline::Color(TextOf(label, 0)), kBlue);
    EXPECT_EQ(TextOf(label, 1).text(), "") << "no value callback: empty";
    EXPECT_EQ(TextOf(label, 1).fontSize(), 7) << "no default: left as it was";
    EXPECT_EQ(TextOf(label, 2).text(), "keep") << "a third text without settings is not touched";
    EXPECT_EQ(Color32(label.m_SpriteList[0]->color()), kGreen);
    EXPECT_EQ(static_cast<CountingStaging*>(label.m_Staging.Get())->reverts, 1);
}

// Takes the font size through its fallbacks. A live 50 beats the default 30; a getter that returns
// nothing, or no getter at all, gives 30; with neither a value nor a default, the 7 set just
// before stays.
TEST(FollowUpLabelTest, UpdateValuePrefersTheLiveValueThenTheDefaultThenLeavesIt) {
    struct Case {
        const char* name;
        std::optional<float> defaultSize;
        bool hasGetter;
        std::optional<float> live;
        int expected;
    };
    const Case cases[] = {
        {"live value", 30.0f, true, 50.0f, 50},
        {"getter gives none: default", 30.0f, true, std::nullopt, 30},
        {"no getter: default", 30.0f, false, std::nullopt, 30},
        {"neither: unchanged", std::nullopt, true, std::nullopt, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;
        Scene scene;
        FollowUpLabel& label = scene.Get();
        FollowUpLabel::FloatGetter getter;
        if (c.hasGetter) getter = [live = c.live] { return live; };
        label.Init(&scene.target.transform(), {Text({}, c.defaultSize, kRed, {}, {}, getter)}, std::nullopt, {});
        // Init has already applied the defaults, so size and colour are overwritten first.
        // Otherwise a 30 or a red text would prove nothing about UpdateValue.
        TextOf(label, 0).SetFontSize(7);
        TextOf(label, 0).SetColor(engine::Color(kBlue));
        label.UpdateValue();
        EXPECT_EQ(TextOf(label, 0).fontSize(), c.expected);
        EXPECT_EQ(Color32(TextOf(label, 0).color()), kRed) << "no colour callback: the default is applied again";
    }
}

TEST(FollowUpLabelTest, StagingPlaysOnRefreshOnlyWhenTheUserAsks) {
    testing_support::TestWorld world;
    Scene scene;
    FollowUpLabel& label = scene.Get();
    auto& staging = *static_cast<CountingStaging*>(label.m_Staging.Get());
    bool play = false;
    // The lambda captures play by reference, so flipping the local changes the answer at the next
    // refresh. It answers false during Init too, which is why no revert is counted here.
    label.Init(&scene.target.transform(), {Text([] { return std::string("1"); })}, std::nullopt, [&] { return play; });
    label.UpdateValue();
    EXPECT_EQ(staging.reverts + staging.starts, 0);
    play = true;
    label.UpdateValue();
    EXPECT_EQ(staging.starts, 1);
}

TEST(FollowUpLabelTest, FollowsItsTargetOnlyWhileActiveAndAtItsUpdateTime) {
    using Type = FollowUpLabel::UpdateType;
    for (Type type : {Type::Update, Type::LateUpdate, Type::FixedUpdate}) {
        SCOPED_TRACE(static_cast<int>(type));
        // A step lasts 0.05 s and the move time is 0.2 s, so a single step leaves the label
        // between z 3 and 13. The 60 steps after it are 3 s, enough to close the gap to within
        // 0.001.
        testing_support::TestWorld world(0.05f);
        Scene scene;
        FollowUpLabel& label = scene.Get();
        label.m_UpdateType = type;
        scene.target.transform().SetPosition({1, 2, 3});
        label.Init(&scene.target.transform(), {}, std::nullopt, {}, 0.2f);
        EXPECT_EQ(label.m_MoveTime, 0.2f) << "the given move time replaces the template's";
        EXPECT_EQ(label.transform().position(), Vector3(1, 2, 3)) << "Init jumps onto the target";

        scene.target.transform().SetPosition({1, 2, 13});
        world.Step(10);
        EXPECT_EQ(label.transform().position(), Vector3(1, 2, 3)) << "not following until switched on";

        label.SetIsFollowUpActive(true);
        world.Step(1);
        const float z = label.transform().position().z;
        EXPECT_GT(z, 3.0f);
        EXPECT_LT(z, 13.0f) << "glides, does not jump";
        world.Step(60);
        EXPECT_NEAR(label.transform().position().z, 13.0f, 1e-3f);
    }
}

// The x part of the direction to the look-at target is dropped. From a label at the origin, (3, 4,
// -3) becomes (0, 4, -3), and dividing by its length 5 gives the forward (0, 0.8, -0.6). For (4,
// 0, 0) and (0, 0, 0) nothing is left to aim along, so the rotation stays.
TEST(FollowUpLabelTest, PitchesTowardsTheLookAtTargetWithoutTurning) {
    struct Case {
        const char* name;
        Vector3 lookAt;
        std::optional<Vector3> forward; // none: rotation unchanged
    };
    const Case cases[] = {
        {"straight above looks up", {0, 5, 0}, Vector3::up},
        {"at the label leaves it", {0, 0, 0}, std::nullopt},
        {"only sideways leaves it", {4, 0, 0}, std::nullopt},
        {"behind and above pitches, no yaw", {3, 4, -3}, Vector3(0, 4, -3).Normalized()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;
        Scene scene;
        scene.lookAt.transform().SetPosition(c.lookAt);
        FollowUpLabel& label = scene.Get();
        // A tilted start, not the identity, lets an untouched rotation be told from a reset one.
        const engine::Quaternion before = engine::Quaternion::Euler(10, 20, 30);
        label.transform().SetRotation(before);
        label.SetTarget(&scene.target.transform());
        label.ForceFollowUp();
        const Vector3 forward = label.transform().forward();
        const Vector3 expected = c.forward ? *c.forward : before * Vector3::forward;
        EXPECT_NEAR(forward.x, expected.x, 1e-4f);
        EXPECT_NEAR(forward.y, expected.y, 1e-4f);
        EXPECT_NEAR(forward.z, expected.z, 1e-4f);
    }
}

// While permission is off the request fails before the pool creates anything, so CountAll stays 0.
// A released label is switched off, not destroyed, which keeps the old pointer usable; the next
// request returns that same object and CountAll stays 1.
TEST(FollowUpLabelManagerTest, HandsOutUnderTheDestinationAndReusesReleasedLabels) {
    testing_support::TestWorld world;
    Scene scene;
    FollowUpLabel* label = nullptr;
    scene.manager.UsagePermission = false;
    EXPECT_FALSE(scene.manager.TryGetLabel(label));
    EXPECT_EQ(label, nullptr);
    EXPECT_EQ(scene.manager.GetPool()->CountAll(), 0);

    scene.manager.UsagePermission = true;
    ASSERT_TRUE(scene.manager.TryGetLabel(label));
    EXPECT_EQ(label->transform().parent(), &scene.destination.transform());
    EXPECT_EQ(label->LookAtTarget(), &scene.lookAt.transform());
    EXPECT_TRUE(label->sceneObject().activeSelf());

    scene.manager.Release(label);
    EXPECT_FALSE(label->sceneObject().activeSelf());
    EXPECT_EQ(label->transform().parent(), &scene.destination.transform()) << "stays under the destination";
    FollowUpLabel* again = nullptr;
    ASSERT_TRUE(scene.manager.TryGetLabel(again));
    EXPECT_EQ(again, label);
    EXPECT_EQ(scene.manager.GetPool()->CountAll(), 1);
}

TEST(FollowUpLabelManagerTest, SortPutsTheNewestFirstAndDisplayReachesEveryHandedOutLabel) {
    testing_support::TestWorld world;
    Scene scene;
    FollowUpLabel& oldest = scene.Get();
    FollowUpLabel& middle = scene.Get();
    FollowUpLabel& newest = scene.Get();
    scene.manager.ActiveLabelsSort();
    const engine::Transform& destination = scene.destination.transform();
    EXPECT_EQ(destination.GetChild(0), &newest.transform());
    EXPECT_EQ(destination.GetChild(1), &middle.transform());
    EXPECT_EQ(destination.GetChild(2), &oldest.transform());

    // The middle label goes back before the display is switched off. Its text staying enabled
    // shows that the call goes by which labels are handed out, not by which were ever created.
    scene.manager.Release(&middle);
    scene.manager.ActiveLabelsSetDisplay(false);
    for (FollowUpLabel* label : {&oldest, &newest}) {
        for (const auto& text : label->m_TextList) EXPECT_FALSE(text->enabled());
        EXPECT_FALSE(label->m_SpriteList[0]->enabled());
    }
    EXPECT_TRUE(middle.m_TextList[0]->enabled()) << "released labels are left alone";
}
