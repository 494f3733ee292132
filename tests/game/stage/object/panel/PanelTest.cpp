// Panels: the range between the posts, one pass per panel and per row, what an operator shows,
// and which sound a pass asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/AudioManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/object/HitTargetInterfaces.h"
#include "game/stage/object/panel/DistancePanel.h"
#include "game/stage/object/panel/FireRatePanel.h"
#include "game/stage/object/panel/TankPanel.h"
#include "game/stage/object/panel/TriplePanel.h"
#include "tests/support/TestWorld.h"

namespace {

using convoy::NumberPanel;
using convoy::Panel;
using convoy::SEParam;
using engine::SceneObject;
using engine::Vector3;
using Op = NumberPanel::OperatorType;

// Answers every panel kind like a tank unit: a panel counts only beyond the last one taken.
class FakeTank : public engine::Behaviour,
                 public convoy::IFireRatePanelTarget,
                 public convoy::IDistancePanelTarget,
                 public convoy::ITriplePanelTarget,
                 public convoy::ITankPanelTarget {
public:
    bool accept = true;
    int calls = 0;
    // Starts at -1, which is neither of the two directions the tests expect, so a contact that
    // never arrived cannot look like a result.
    int directionIndexSeen = -1;

    bool OnHitFireRatePanel(convoy::FireRatePanel& p) override { return Take(p); }
    bool OnHitDistancePanel(convoy::DistancePanel& p) override { return Take(p); }
    bool OnHitTriplePanel(convoy::TriplePanel& p) override {
        // Recorded before Take decides, so the direction is known even for a refused panel.
        directionIndexSeen = p.DirectionDataIndex();
        return Take(p);
    }
    bool OnHitTankPanel(convoy::TankPanel& p) override { return Take(p); }

private:
    // Accepts a panel only when its z lies strictly beyond that of the last one taken. Because the
    // comparison is strict, a panel at an equal z is refused.
    bool Take(Panel& p) {
        ++calls;
        return accept && p.transform().position().z > p.LastPassingPanelPosZ().z;
    }
};

// Filled by the panel builder, so tests can reach the objects a panel switches on and off.
// Building another panel with the same Parts overwrites the pointers.
struct Parts {
    SceneObject* body = nullptr;
    SceneObject* plusMark = nullptr;
    SceneObject* minusMark = nullptr;
};

// Body and number are the visible elements; each operator has a mark of its own.
template <class P>
P& BuildPanel(Parts& parts) {
    // The parts can be captured by reference because the template is instantiated before the
    // function returns.
    engine::Template<P> tmpl("Panel", [&parts](SceneObject& root) -> P& {
        auto* t = &root.transform();
        auto& center = SceneObject::Create("Center", t);
        auto& renderer = center.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(),
                                                                   engine::Material::Create("Standard", "Gate"));
        auto& left = SceneObject::Create("Left", t);
        auto& right = SceneObject::Create("Right", t);
        auto& areaObject = SceneObject::Create("Area", t);
        auto& collider = areaObject.AddComponent<engine::BoxCollider>();
        collider.isTrigger = true;
        auto& area = areaObject.AddComponent<convoy::HitArea>();
        area.m_Collider = &collider;
        auto& header = SceneObject::Create("Header", t).AddComponent<engine::TextMesh>();
        auto& text = SceneObject::Create("Text", t).AddComponent<engine::TextMesh>();
        parts.body = &center;
        parts.plusMark = &SceneObject::Create("PlusMark", t);
        parts.minusMark = &SceneObject::Create("MinusMark", t);

        auto& panel = root.AddComponent<P>();
        panel.m_CenterObj = &center.transform();
        panel.m_LeftObj = &left.transform();
        panel.m_RightObj = &right.transform();
        panel.m_HitArea = &area;
        panel.m_ColorChangeTargetRendererList = {&renderer};
        // Body and number are switched off together on a pass; the header is not in this list.
        panel.m_ActiveSyncSceneObjectList = {&center, &text.sceneObject()};
        // The trigger's object follows the width, so the contact zone grows with the gap between
        // the posts.
        panel.m_WidthSyncTransformList = {&areaObject.transform()};
        // Number panels choose their look by operator and the others by index into a picture list.
        // The choice is made at compile time because each branch names fields that the other panel
        // type need not have.
        if constexpr (std::is_base_of_v<NumberPanel, P>) {
            panel.m_HeaderText = &header;
            panel.m_Text = &text;
            panel.m_OperatorType = Op::Plus;
            panel.m_Value = 1;
            // Divide stays last because a later test removes it with pop_back to get an operator
            // without an entry. Multiply has neither caption nor marks, which lets a test check
            // that both are cleared.
            panel.m_OperatorDataList = {
                {Op::Plus, "+", engine::Color(0.1f, 0.6f, 1.0f, 1.0f), "FIRE RATE", {parts.plusMark}},
                {Op::Minus, "-", engine::Color(1.0f, 0.5f, 0.0f, 1.0f), "SLOWER", {parts.minusMark}},
                {Op::Multiply, "x", engine::Color::yellow, "", {}},
                {Op::Divide, "/", engine::Color::red, "", {parts.minusMark}},
            };
        } else {
            panel.m_HeaderText = &header;
            panel.m_SpriteDataList = {
                {nullptr, engine::Color::green, "TRIPLE", {parts.plusMark}},
                {nullptr, engine::Color::cyan, "OTHER", {parts.minusMark}},
            };
        }
        return panel;
    });
    return *engine::Instantiate(tmpl);
}

class PanelTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    // Remembers the position of the last panel passed, and panels are given it through Init. It
    // lives for a whole test, so a later panel needs a larger z to be taken.
    convoy::StageManager& stage = SceneObject::Create("Stage").AddComponent<convoy::StageManager>();
    FakeTank& tank = SceneObject::Create("Tank").AddComponent<FakeTank>();
    Parts parts;

    template <class P>
    P& MakeLivePanel(const Vector3& center, float width) {
        // Rewrites the fixture's parts, which from here on describe this panel and no longer an
        // earlier one.
        P& panel = BuildPanel<P>(parts);
        panel.Init(stage);
        panel.SetWidth(center, width);
        panel.SetActive(true);
        return panel;
    }
    // Places the tank at the panel's own z, with x choosing where it crosses, and then raises the
    // contact by hand. The position is set first because the range check reads the target's
    // transform.
    void DriveThrough(Panel& panel, float x) {
        tank.transform().SetPosition({x, 0, panel.transform().position().z});
        panel.m_HitArea->OnHitEvent.Raise(&tank.transform(), tank.transform().position());
    }

    convoy::AudioManager& MakeAudio() {
        auto& audio = SceneObject::Create("Audio").AddComponent<convoy::AudioManager>();
        std::vector<SEParam::SEData> entries;
        // The entries use identical clips, as tests tell sounds apart by the recorded type.
        for (int i = 0; i < 6; ++i) entries.emplace_back(engine::AudioClip::Create("se", 44100, 1, 44100), 1.0f, 8);
        audio.SetSEParam(std::make_shared<SEParam>(std::move(entries)));
        return audio;
    }
    // No frame runs between plays here, so every play adds a record of its own.
    static std::vector<SEParam::SEType> PlayedSince(const convoy::AudioManager& audio, std::size_t before) {
        std::vector<SEParam::SEType> types;
        // Reads just the records added after the given count, so one audio manager can serve
        // several passes in a test.
        for (std::size_t i = before; i < audio.PlayDataList().size(); ++i) types.push_back(audio.PlayDataList()[i].SEType);
        return types;
    }
};

TEST_F(PanelTest, SetWidthPlacesPostsAndStretchesBodyAndFollowers) {
    // The posts land half a width to each side of the centre: -2.5 - 2.5 = -5 and -2.5 + 2.5 = 0.
    // Body and trigger take the width as their x scale, and the body's y scale stays 1.
    auto& panel = MakeLivePanel<convoy::FireRatePanel>({-2.5f, 0, 30}, 5);
    EXPECT_EQ(panel.transform().position(), Vector3(-2.5f, 0, 30));
    EXPECT_FLOAT_EQ(panel.m_LeftObj->position().x, -5.0f);
    EXPECT_FLOAT_EQ(panel.m_RightObj->position().x, 0.0f);
    EXPECT_FLOAT_EQ(panel.m_CenterObj->localScale().x, 5.0f);
    EXPECT_FLOAT_EQ(panel.m_CenterObj->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(panel.m_WidthSyncTransformList[0]->localScale().x, 5.0f);
}

TEST_F(PanelTest, TargetCountsBetweenThePostsBothEndsIncluded) {
    auto& panel = MakeLivePanel<convoy::FireRatePanel>({0, 0, 10}, 5);
    struct Case {
        float x;
        bool inside;
    };
    // Width 5 around 0 puts the posts at -2.5 and 2.5, which still count as inside; 2.51 and -2.6
    // lie just past them.
    for (const Case c : {Case{-2.5f, true}, Case{2.5f, true}, Case{0.0f, true}, Case{2.51f, false},
                         Case{-2.6f, false}}) {
        tank.transform().SetPosition({c.x, 0, 10});
        EXPECT_EQ(panel.CheckTargetWithinRange(tank.transform()), c.inside) << "x = " << c.x;
    }
}

TEST_F(PanelTest, PassHidesElementsAndRecordsThePanel) {
    auto& panel = MakeLivePanel<convoy::FireRatePanel>({0, 0, 10}, 5);
    DriveThrough(panel, 1.0f);
    EXPECT_EQ(tank.calls, 1);
    EXPECT_TRUE(panel.IsHit());
    EXPECT_FALSE(parts.body->activeSelf());
    // The panel's own position is recorded: x is 0 although the tank crossed at 1.
    EXPECT_EQ(stage.LastPassingPanelPosZ(), Vector3(0, 0, 10));

    DriveThrough(panel, 1.0f);
    EXPECT_EQ(tank.calls, 1) << "a used panel asks no one";
}

// The first contact uses the panel up even when it is not taken.
TEST_F(PanelTest, FirstContactUsesThePanelUpWhateverHappens) {
    struct Case {
        const char* what;
        float x;
        bool accept;
    };
    // The two causes are kept apart: at x 4 the tank would accept but is past the post at 2.5, and
    // at x 0 it is in range but refuses.
    for (const Case c : {Case{"outside the posts", 4.0f, true}, Case{"refused by the tank", 0.0f, false}}) {
        auto& panel = MakeLivePanel<convoy::FireRatePanel>({0, 0, 10}, 5);
        tank.accept = c.accept;
        DriveThrough(panel, c.x);
        EXPECT_TRUE(panel.IsHit()) << c.what;
        EXPECT_TRUE(parts.body->activeSelf()) << c.what << ": elements stay";
        // Zero is the starting value, so nothing was recorded and a panel further on is not
        // affected.
        EXPECT_EQ(stage.LastPassingPanelPosZ(), Vector3::zero) << c.what;
        // With the tank accepting again and in range, the used state is the one reason left for
        // the second contact to be ignored.
        tank.accept = true;
        const int calls = tank.calls;
        DriveThrough(panel, 0.0f);
        EXPECT_EQ(tank.calls, calls) << c.what << ": a second contact is ignored";
    }
}

TEST_F(PanelTest, NonTargetContactAlsoUsesThePanelUp) {
    auto& panel = MakeLivePanel<convoy::FireRatePanel>({0, 0, 10}, 5);
    // This object has no target interface, yet it counts as the first contact, so the tank that
    // arrives later is not asked.
    auto& rock = SceneObject::Create("Rock");
    panel.m_HitArea->OnHitEvent.Raise(&rock.transform(), Vector3::zero);
    EXPECT_TRUE(panel.IsHit());
    DriveThrough(panel, 0.0f);
    EXPECT_EQ(tank.calls, 0);
}

TEST_F(PanelTest, InactivePanelOrAbsentTargetLeavesItUnused) {
    auto& panel = MakeLivePanel<convoy::FireRatePanel>({0, 0, 10}, 5);
    // A null target is no contact at all and leaves the panel unused, unlike an object that merely
    // is not a target.
    panel.m_HitArea->OnHitEvent.Raise(nullptr, Vector3::zero);
    EXPECT_FALSE(panel.IsHit());
    // Switching the panel off takes its area along. The contact raised by hand afterwards shows
    // that the panel stays unused even when one is reported.
    panel.SetActive(false);
    EXPECT_FALSE(panel.m_HitArea->IsActive());
    DriveThrough(panel, 0.0f);
    EXPECT_FALSE(panel.IsHit());
    EXPECT_EQ(tank.calls, 0);
}

TEST_F(PanelTest, OnlyTheFirstPanelOfARowIsTaken) {
    // The second panel gets its own Parts, as sharing the fixture's would lose the pointers to the
    // first panel's body.
    Parts second;
    auto& a = MakeLivePanel<convoy::FireRatePanel>({-2.5f, 0, 30}, 5);
    auto& b = BuildPanel<convoy::DistancePanel>(second);
    b.Init(stage);
    b.SetWidth({2.5f, 0, 30}, 5);
    b.SetActive(true);
    auto& audio = MakeAudio();

    DriveThrough(a, -2.0f);
    DriveThrough(b, 2.0f);
    // Both panels ask the tank, since being used is a state of each panel and not of the row. The
    // second is refused because the first recorded z 30, and 30 is not beyond 30.
    EXPECT_EQ(tank.calls, 2);
    EXPECT_FALSE(parts.body->activeSelf());
    EXPECT_TRUE(second.body->activeSelf()) << "the second gate of the row keeps its elements";
    EXPECT_EQ(stage.LastPassingPanelPosZ(), Vector3(-2.5f, 0, 30));
    EXPECT_EQ(PlayedSince(audio, 0).size(), 1u) << "only the taken panel sounds";
}

TEST_F(PanelTest, PanelsAtOrBehindTheOriginAreNeverTaken) {
    // The last passed position starts at zero, so a panel at z 0 fails the tank's strict
    // comparison.
    auto& panel = MakeLivePanel<convoy::FireRatePanel>({0, 0, 0}, 5);
    DriveThrough(panel, 0.0f);
    EXPECT_TRUE(parts.body->activeSelf());
}

TEST_F(PanelTest, SoundOfAPassDependsOnKindAndOperator) {
    auto& audio = MakeAudio();
    using SE = SEParam::SEType;
    struct Case {
        const char* what;
        Op op;
        std::vector<SE> sounds;
    };
    // Plus is the one operator here that asks for the success sound; even Multiply gets the
    // failure sound.
    const Case cases[] = {
        {"plus", Op::Plus, {SE::PanelPassingSuccess}},
        {"minus", Op::Minus, {SE::PanelPassingFailure}},
        {"multiply", Op::Multiply, {SE::PanelPassingFailure}},
        {"divide", Op::Divide, {SE::PanelPassingFailure}},
    };
    // Each panel stands 10 beyond the one before. At the same z the tank would refuse it and no
    // sound would be recorded.
    float z = 10;
    for (const Case& c : cases) {
        auto& panel = MakeLivePanel<convoy::FireRatePanel>({0, 0, z}, 5);
        panel.SetValue(c.op, 5);
        const std::size_t before = audio.PlayDataList().size();
        DriveThrough(panel, 0.0f);
        EXPECT_EQ(PlayedSince(audio, before), c.sounds) << c.what;
        z += 10;
    }

    std::size_t before = audio.PlayDataList().size();
    DriveThrough(MakeLivePanel<convoy::TriplePanel>({0, 0, z}, 5), 0.0f);
    EXPECT_EQ(PlayedSince(audio, before), std::vector<SE>{SE::PanelPassingSuccess}) << "triple";

    before = audio.PlayDataList().size();
    DriveThrough(MakeLivePanel<convoy::TankPanel>({0, 0, z + 10}, 5), 0.0f);
    // Shows that the panel was taken, so the silence checked next cannot come from a refusal.
    EXPECT_FALSE(parts.body->activeSelf()) << "the tank panel is taken";
    EXPECT_TRUE(PlayedSince(audio, before).empty()) << "but plays nothing";
}

TEST_F(PanelTest, OperatorSetsCaptionNumberColourAndMarks) {
    // Init and SetActive are not called, as creation and SetValue alone decide the look.
    auto& panel = BuildPanel<convoy::FireRatePanel>(parts);
    auto* renderer = panel.m_ColorChangeTargetRendererList[0].Get();
    const int colorId = Panel::COLOR_ID();
    engine::MaterialPropertyBlock block;

    // The editor default is applied on creation.
    EXPECT_EQ(panel.m_Text->text(), "+ 1");
    EXPECT_TRUE(parts.plusMark->activeSelf());

    panel.SetValue(Op::Minus, 3);
    EXPECT_EQ(panel.OpeType(), Op::Minus);
    EXPECT_EQ(panel.Value(), 3);
    EXPECT_EQ(panel.m_HeaderText->text(), "SLOWER");
    EXPECT_EQ(panel.m_Text->text(), "- 3");
    EXPECT_FALSE(parts.plusMark->activeSelf());
    EXPECT_TRUE(parts.minusMark->activeSelf());
    renderer->GetPropertyBlock(block, 0);
    // (1, 0.5, 0): 127.5 goes to the even 128.
    EXPECT_EQ(engine::Color32(block.GetColor(colorId)), engine::Color32(255, 128, 0, 255));
    // The stored colour has been rounded to 8-bit channels, so 0.5 reads back as 128 / 255, about
    // 0.502.
    EXPECT_FLOAT_EQ(block.GetColor(colorId).g, 128.0f / 255.0f);
    EXPECT_FALSE(renderer->sharedMaterial()->HasProperty(colorId)) << "the material stays untouched";

    panel.SetValue(Op::Multiply, 2);
    EXPECT_EQ(panel.m_HeaderText->text(), "") << "an empty caption clears the label";
    EXPECT_FALSE(parts.minusMark->activeSelf());

    // No entry for the operator: nothing changes.
    panel.m_OperatorDataList.pop_back();
    // The failed lookup must come before the first change, or the 9 would appear under the old
    // operator.
    panel.SetValue(Op::Divide, 9);
    EXPECT_EQ(panel.OpeType(), Op::Multiply);
    EXPECT_EQ(panel.m_Text->text(), "x 2");
}

TEST_F(PanelTest, NumberShowsTheEditorDecimals) {
    auto& panel = BuildPanel<convoy::DistancePanel>(parts);
    struct Case {
        int decimals;
        int value;
        const char* shown;
    };
    // Sign and number are written separately, so -1 under Plus reads "+ -1". Missing decimals are
    // padded, so 3 with two places becomes 3.00.
    for (const Case c : {Case{0, 3, "+ 3"}, Case{2, 3, "+ 3.00"}, Case{1, 12, "+ 12.0"}, Case{0, -1, "+ -1"}}) {
        // Set before SetValue, because that call builds the text.
        panel.m_NumOfDecimalPlaces = c.decimals;
        panel.SetValue(Op::Plus, c.value);
        EXPECT_EQ(panel.m_Text->text(), c.shown);
    }
}

TEST_F(PanelTest, EffectiveAmountIsTheNumberOverTheDivision) {
    auto& rate = BuildPanel<convoy::FireRatePanel>(parts);
    rate.m_DivisionValue = 100;
    rate.SetValue(Op::Plus, 5);
    // 5 / 100 = 0.05 here and 5 / 2 = 2.5 below, where integer division would give 0 and 2. The
    // second amount stays positive under Minus, so the direction of the change has to be read from
    // the operator.
    EXPECT_FLOAT_EQ(rate.RateValue(), 0.05f);
    auto& distance = BuildPanel<convoy::DistancePanel>(parts);
    distance.m_DivisionValue = 2;
    distance.SetValue(Op::Minus, 5);
    EXPECT_FLOAT_EQ(distance.DistanceValue(), 2.5f);
}

TEST_F(PanelTest, SpritePanelInitShowsElementsAndHidesEveryMark) {
    auto& panel = BuildPanel<convoy::TriplePanel>(parts);
    EXPECT_TRUE(parts.plusMark->activeSelf()) << "entry 0 applied on creation";
    EXPECT_EQ(panel.m_HeaderText->text(), "TRIPLE");
    // Hidden by hand so that Init has something to bring back, like a panel that was passed
    // before.
    parts.body->SetActive(false);
    panel.Init(stage);
    EXPECT_TRUE(parts.body->activeSelf());
    EXPECT_FALSE(parts.plusMark->activeSelf());
    EXPECT_FALSE(parts.minusMark->activeSelf());

    // The list has two entries, so index 5 is refused and the value stays 0.
    panel.SetValue(5);
    EXPECT_EQ(panel.Value(), 0) << "an index without an entry changes nothing";
}

TEST_F(PanelTest, TriplePanelPassesThreeWayOnlyForItsFirstPicture) {
    struct Case {
        int spriteIndex;
        int direction;
    };
    float z = 10;
    // Picture 0 gives direction 1 and picture 1 gives direction 0, so the direction must not be
    // mistaken for the picture index.
    for (const Case c : {Case{0, 1}, Case{1, 0}}) {
        auto& panel = MakeLivePanel<convoy::TriplePanel>({0, 0, z}, 5);
        panel.SetValue(c.spriteIndex);
        DriveThrough(panel, 0.0f);
        EXPECT_EQ(tank.directionIndexSeen, c.direction) << "sprite " << c.spriteIndex;
        z += 10;
    }
}

} // namespace
