/*
 * Plays colour sequences frame by frame and compares each reported colour with a written-out
 * table. A sequence starts at its asset's default colour, blends to a step's colour over the
 * transition time, holds it, then goes on to the next step, loops or ends. The graphic and sprite
 * variants also pass the colour to their target. The last test covers a separate changer that
 * tints material slots of mesh renderers through property blocks. Frames last 0.25 seconds in the
 * sequence tests, which makes the blend fractions exact quarters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/ui/RendererColorChanger.h"
#include "game/ui/UIColorChanger.h"
#include "game/ui/UIMaskableGraphicColorChanger.h"
#include "game/ui/UISpriteRendererColorChanger.h"
#include "support/TestWorld.h"

using convoy::ColorChangerSettingAsset;
using convoy::ColorInfo;
using engine::Color32;
using engine::SceneObject;

namespace {

using Frames = std::vector<std::vector<Color32>>;

std::shared_ptr<const ColorChangerSettingAsset> Asset(Color32 defaultColor, std::vector<ColorInfo> steps) {
    return std::make_shared<ColorChangerSettingAsset>(defaultColor, std::move(steps));
}

// Collects the colours reported in each frame.
struct Recorder {
    // Starts with one open frame, because back() needs an element and events may arrive before the
    // first step. Step() opens another after every frame, so the last entry collects what comes
    // next and is empty right after a step.
    Frames frames{{}};
    std::vector<Color32> ends;
    void Attach(convoy::UIColorChanger& changer) {
        // Both handlers write through this, so the recorder has to stay at the same address while
        // the changer can still raise events.
        changer.UpdateEvent.Add([this](Color32 c) { frames.back().push_back(c); });
        changer.EndEvent.Add([this](Color32 c) { ends.push_back(c); });
    }
    template <class World>
    void Step(World& world, int n) {
        for (int i = 0; i < n; ++i) {
            world.Step();
            frames.emplace_back();
        }
    }
};

// kGrey is a quarter of the way from black to white: 255 * 0.25 = 63.75, cut to 63.
constexpr Color32 kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kGrey{63, 63, 63, 255};
constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

} // namespace

TEST(UIColorChangerTest, BlendsWithOneFrameAlreadyCountedThenHoldsAndEnds) {
    testing_support::TestWorld world(0.25f);
    auto& object = SceneObject::Create("Title");
    // Kept inactive while the graphic, the flag and the sequence are set, since enabling the
    // object already starts the sequence.
    object.SetActive(false);
    auto& image = object.AddComponent<engine::Image>();
    auto& changer = object.AddComponent<convoy::UIMaskableGraphicColorChanger>();
    changer.SetGraphic(&image);
    changer.SetPlayOnAwake(true);
    changer.SetColorInfoList(Asset(kBlack, {ColorInfo(kWhite, 1.0f, 0.0f)}));
    object.SetActive(true);
    Recorder r;
    r.Attach(changer); // after the start that enabling made, which the first frame's start replaces
    r.Step(world, 7);
    // With a transition of 1 second, the frames give 0.25, 0.5, 0.75 and 1. The channels are cut
    // rather than rounded: 127.5 becomes 127 and 191.25 becomes 191. Seven steps fill seven
    // entries, and the eighth is the frame the recorder has just opened.
    const Frames expected = {
        {kBlack, kGrey}, {{127, 127, 127, 255}}, {{191, 191, 191, 255}}, {kWhite},
        {kWhite},        // the counted time equals the transition time: still blending
        {kWhite},        // hold 0: counted once
        {kWhite},        // held past 0: ends
        {},
    };
    EXPECT_EQ(r.frames, expected);
    EXPECT_EQ(r.ends, std::vector<Color32>{kWhite});
    EXPECT_FALSE(changer.IsChanging());
    EXPECT_EQ(image.color(), engine::Color::white);
}

TEST(UIColorChangerTest, StepEdges) {
    struct Case {
        const char* name;
        bool loop;
        std::vector<ColorInfo> steps;
        Frames expected; // from the frame of ChangeStart on
        std::vector<Color32> ends;
    };
    // A step with neither transition nor hold still takes three frames. In the looping case red
    // fills frames one to three, blue four to six, and red is back in the seventh. No end colour
    // is expected there because the sequence wraps round.
    const Case cases[] = {
        {"no transition time: the step's first frame reports the start and the target; hold 0 ends two frames later",
         false,
         {ColorInfo(kWhite, 0.0f, 0.0f)},
         {{kBlack, kWhite}, {kWhite}, {kWhite}, {}},
         {kWhite}},
        {"looping: after the last step the blend runs from it back to step 0",
         true,
         {ColorInfo(kRed, 0.0f, 0.0f), ColorInfo(kBlue, 0.0f, 0.0f)},
         {{kBlack, kRed}, {kRed}, {kRed, kRed}, {kBlue}, {kBlue}, {kBlue, kBlue}, {kRed}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world(0.25f);
        auto& changer = SceneObject::Create("Changer").AddComponent<convoy::UIColorChanger>();
        changer.IsLoop = c.loop;
        changer.SetColorInfoList(Asset(kBlack, c.steps));
        Recorder r;
        world.Step(); // its start resets it to the default colour
        r.Attach(changer);
        changer.ChangeStart();
        // ChangeStart() reports its first colours at once, before any step, so they are closed off
        // as a frame of their own. With four expected frames, three steps follow, and pop_back()
        // drops the empty frame opened after the last.
        r.frames.emplace_back();
        r.Step(world, static_cast<int>(c.expected.size()) - 1);
        r.frames.pop_back();
        EXPECT_EQ(r.frames, c.expected);
        EXPECT_EQ(r.ends, c.ends);
    }
}

TEST(UIColorChangerTest, EmptySequencesAreIgnoredOrStopTheRunningOne) {
    testing_support::TestWorld world(0.25f);
    auto& changer = SceneObject::Create("Changer").AddComponent<convoy::UIColorChanger>();
    const auto sequence = Asset(kBlack, {ColorInfo(kWhite, 1.0f, 0.0f)});
    changer.SetColorInfoList(sequence);
    int starts = 0;
    changer.StartEvent.Add([&](Color32) { ++starts; });
    world.Step();
    ASSERT_EQ(starts, 1);

    // SetColorInfo() rejects an asset without steps and keeps the old list, whereas
    // SetColorInfoList() further down accepts one, so that the next ChangeStart() stops the
    // running blend and has nothing to play.
    changer.SetColorInfo(Asset(kRed, {}));
    EXPECT_EQ(changer.ColorInfoList(), sequence) << "an asset without steps is ignored";
    EXPECT_EQ(starts, 1);

    changer.ChangeStart();
    world.Step();
    const Color32 reached = changer.CurrentColor();
    changer.SetColorInfoList(Asset(kRed, {}));
    changer.ChangeStart();
    // Three more frames would carry a running one-second blend on by 0.75, so an unchanged colour
    // shows that it really stopped.
    world.Step(3);
    EXPECT_EQ(changer.CurrentColor(), reached) << "stopped, and nothing new started";
    EXPECT_TRUE(changer.IsChanging()) << "a stopped sequence keeps its flag";
}

TEST(UIColorChangerTest, SpriteRendererChangerPlaysOnStartAndAgainWhenReenabled) {
    testing_support::TestWorld world(0.25f);
    auto& object = SceneObject::Create("Reaction");
    object.SetActive(false);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    auto& changer = object.AddComponent<convoy::UISpriteRendererColorChanger>();
    changer.SetGraphic(&sprite);
    changer.SetColorInfoList(Asset(kBlack, {ColorInfo(kRed, 0.0f, 0.0f)}));
    object.SetActive(true);
    world.Step(4);
    EXPECT_FALSE(changer.IsChanging());
    EXPECT_EQ(sprite.color(), engine::Color::red);
    // No frame is stepped after the toggle, so the flag has to be set by the enabling itself.
    changer.SetEnabled(false);
    changer.SetEnabled(true);
    EXPECT_TRUE(changer.IsChanging()) << "enabling starts the sequence again";
}

TEST(RendererColorChangerTest, ColoursSlotsThroughBlocksSkipsDestroyedRenderersAndCleansUp) {
    testing_support::TestWorld world;
    auto material = engine::Material::Create("Standard", "Body");
    auto& body = SceneObject::Create("Body").AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), material);
    // Two slots share one material, so a colour written to the material instead of a slot's block
    // would show on both.
    body.SetSharedMaterials({material, material});
    auto& gone = SceneObject::Create("Gone").AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), material);
    auto& owner = SceneObject::Create("Tank");
    auto& changer = owner.AddComponent<convoy::RendererColorChanger>();
    using CC = convoy::RendererColorChanger;
    std::vector<CC::ColorData> list;
    // Each entry pairs a slot index with a shader property. The renderer about to be destroyed
    // comes first in the list, which shows that skipping it does not keep the later entries from
    // being coloured.
    list.emplace_back(&gone, std::vector<CC::MaterialData>{{0, "_BaseColor"}});
    list.emplace_back(&body, std::vector<CC::MaterialData>{{1, "_BaseColor"}, {5, "_BaseColor"}});
    changer.SetColorDataList(std::move(list));
    engine::Destroy(gone.sceneObject());
    world.Step();

    changer.SetColor(kRed);
    const int id = engine::Shader::PropertyToID("_BaseColor");
    engine::MaterialPropertyBlock block;
    body.GetPropertyBlock(block, 1);
    EXPECT_EQ(block.GetColor(id), engine::Color::red);
    EXPECT_FALSE(body.HasPropertyBlock(0)) << "only the listed slot; slot 5 does not exist";
    EXPECT_FALSE(material->HasProperty(id)) << "the shared material is untouched";
    EXPECT_EQ(changer.ColorDataList()[0].Changer(), nullptr);

    // The body is a separate object and outlives the changer, so its blocks stay unless the
    // changer removes them when it is destroyed.
    engine::Destroy(owner);
    world.Step();
    EXPECT_FALSE(body.HasPropertyBlock());
}
