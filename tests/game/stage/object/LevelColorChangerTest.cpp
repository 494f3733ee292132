/*
 * Checks that a level number becomes a blended colour and reaches renderers through per-slot
 * property blocks. A list entry pairs a renderer with slots, property names and a shared list of
 * colour bands; changing the level works out the band colour and writes it through a parameter
 * changer kept by the entry. The second test calls the static colouring step directly and feeds it
 * one missing input at a time. Helpers read the blocks back, since the material assets must stay
 * unchanged.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/stage/object/LevelColorChanger.h"
#include "support/TestWorld.h"

using namespace convoy;
using engine::Color32;

namespace {

engine::MeshRenderer& TwoSlotRenderer(const char* name) {
    auto& renderer = engine::SceneObject::Create(name).AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterials({engine::Material::Create("Lit", "Body"), engine::Material::Create("Lit", "Trim")});
    return renderer;
}

Color32 BlockColor(const engine::Renderer& renderer, int slot, const char* property) {
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block, slot);
    return Color32(block.GetColor(engine::Shader::PropertyToID(property)));
}

bool HasBlockColor(const engine::Renderer& renderer, int slot, const char* property) {
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block, slot);
    return block.HasColor(engine::Shader::PropertyToID(property));
}

// The bands at levels 1 and 11 leave a gap in which colours are blended: level 6 lies (6 - 1) /
// (11 - 1) = 0.5 of the way, so (100, 200, 50) gives (50, 100, 25). Alpha is 255 at both ends and
// stays there.
std::shared_ptr<const LevelColorDataList> Bands() {
    return std::make_shared<const LevelColorDataList>(
        std::vector<LevelColorDataList::ColorLevelData>{{1, {0, 0, 0, 255}}, {11, {100, 200, 50, 255}}});
}

} // namespace

TEST(LevelColorChanger, TintsEverySlotAndPropertyListedThroughBlocks) {
    testing_support::TestWorld world;
    auto& body = TwoSlotRenderer("Body");
    auto& gone = TwoSlotRenderer("Gone");
    auto& other = TwoSlotRenderer("Other");
    auto& changer = engine::SceneObject::Create("Changer").AddComponent<LevelColorChanger>();
    std::vector<LevelColorChanger::ColorData> list;
    list.emplace_back(&body,
                      std::vector<LevelColorChanger::MaterialData>{{0, "_BaseColor"}, {1, "_EmissionColor"},
                                                                   {2, "_BaseColor"} /* no such slot */},
                      Bands());
    list.emplace_back(&gone, std::vector<LevelColorChanger::MaterialData>{{0, "_BaseColor"}}, Bands());
    list.emplace_back(&other, std::vector<LevelColorChanger::MaterialData>{{1, "_BaseColor"}}, Bands());
    changer.SetColorDataList(std::move(list));
    // Destroyed after the list was handed over, so its entry holds a dead renderer when the level
    // changes. The entries before and after it must still be tinted.
    engine::Destroy(gone.sceneObject());
    world.Step();

    changer.Change(6);
    EXPECT_EQ(changer.Level(), 6);
    EXPECT_EQ(BlockColor(body, 0, "_BaseColor"), Color32(50, 100, 25, 255));
    EXPECT_EQ(BlockColor(body, 1, "_EmissionColor"), Color32(50, 100, 25, 255));
    // This renderer has two materials, so slot 2 is skipped without a block being made.
    EXPECT_FALSE(body.HasPropertyBlock(2));
    EXPECT_EQ(BlockColor(other, 1, "_BaseColor"), Color32(50, 100, 25, 255));
    // The material assets keep their own values.
    EXPECT_FALSE(body.sharedMaterials()[0]->HasProperty(engine::Shader::PropertyToID("_BaseColor")));
    EXPECT_EQ(changer.ColorDataList()[1].Changer(), nullptr);
    EXPECT_EQ(changer.ColorDataList()[0].MaterialDataList()[1].PropertyId(),
              engine::Shader::PropertyToID("_EmissionColor"));

    const MaterialParametersChanger* made = changer.ColorDataList()[0].Changer();
    changer.Change(0); // below every band: transparent black
    EXPECT_EQ(changer.ColorDataList()[0].Changer(), made); // made once, then kept
    EXPECT_EQ(BlockColor(body, 0, "_BaseColor"), Color32(0, 0, 0, 0));

    auto& empty = engine::SceneObject::Create("Empty").AddComponent<LevelColorChanger>();
    // With no entries the level stays at 0 and the 4 is not stored.
    empty.Change(4);
    EXPECT_EQ(empty.Level(), 0);
}

TEST(LevelColorChanger, SetColorStopsWhenAnythingIsMissing) {
    testing_support::TestWorld world;
    auto& renderer = TwoSlotRenderer("Body");
    MaterialParametersChanger changer(renderer, MaterialParametersChanger::UseMode::Block);
    const std::vector<LevelColorChanger::MaterialData> materials{{0, "_BaseColor"}};
    const std::vector<LevelColorChanger::MaterialData> none;
    const LevelColorDataList noBands;
    const auto bands = Bands();

    // Each of these five calls lacks one input or gets an empty one, and a tint from one of them
    // would show in the check that follows. The last call repeats them with complete inputs, which
    // proves the gap was the reason. Level 11 sits on the upper band, so its colour comes out
    // unblended.
    LevelColorChanger::SetColor(nullptr, bands.get(), &materials, 11);
    LevelColorChanger::SetColor(&changer, nullptr, &materials, 11);
    LevelColorChanger::SetColor(&changer, bands.get(), nullptr, 11);
    LevelColorChanger::SetColor(&changer, bands.get(), &none, 11);
    LevelColorChanger::SetColor(&changer, &noBands, &materials, 11);
    EXPECT_FALSE(HasBlockColor(renderer, 0, "_BaseColor"));
    LevelColorChanger::SetColor(&changer, bands.get(), &materials, 11);
    EXPECT_EQ(BlockColor(renderer, 0, "_BaseColor"), Color32(100, 200, 50, 255));
}
