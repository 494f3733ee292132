/*
 * Checks that a changer writes colours, numbers, vectors and texture tiling to a renderer's
 * material slots by the route its mode picks: per-slot property blocks, the shared material
 * assets, or its own copies of them. Each test builds a renderer with three materials, drives the
 * changer, then reads the renderer and the assets directly, because the changer's own lists do not
 * show where a value landed. Destroy is part of the contract in every mode: it clears blocks,
 * destroys copies and leaves shared assets as edited.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/effect/MaterialParametersChanger.h"
#include "support/TestWorld.h"

using namespace convoy;
using engine::Color;
using engine::Color32;
using engine::MaterialPropertyBlock;
using testing_support::TestWorld;
using Mode = MaterialParametersChanger::UseMode;

namespace {

// The world is the first member, so it exists before the materials and the renderer are made and
// is torn down after the other members. The renderer belongs to its scene object; the fixture only
// points to it.
class MaterialParametersChangerTest : public ::testing::Test {
protected:
    TestWorld world;
    std::vector<std::shared_ptr<engine::Material>> assets = {engine::Material::Create("Standard", "0"),
                                                             engine::Material::Create("Standard", "1"),
                                                             engine::Material::Create("Standard", "2")};
    engine::MeshRenderer* renderer = nullptr;
    const int colorId = engine::Shader::PropertyToID("_BaseColor");
    const int otherId = engine::Shader::PropertyToID("_Emission");
    const int mapId = engine::Shader::PropertyToID("_BaseMap");

    void SetUp() override {
        renderer = &engine::SceneObject::Create("panel").AddComponent<engine::MeshRenderer>(engine::Mesh::Box());
        renderer->SetSharedMaterials(assets);
    }
    // Reads back from the renderer and not from the changer, so a colour that stayed in the
    // changer's own block without being set on the renderer would fail the test.
    Color SlotColor(int slot) const {
        MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block, slot);
        return block.GetColor(colorId);
    }
};

} // namespace

TEST_F(MaterialParametersChangerTest, BlockModeColoursEverySlotAndNoMaterial) {
    MaterialParametersChanger changer(renderer, Mode::Block);
    EXPECT_EQ(changer.Mode(), Mode::Block);
    ASSERT_TRUE(changer.MaterialPropertyBlocks());
    EXPECT_EQ(changer.MaterialPropertyBlocks()->size(), 3u);
    EXPECT_FALSE(changer.Materials());

    // The bytes are divided by 255, so 128 arrives as 128/255, about 0.502, and not as 0.5. Exact
    // leaves no tolerance for another conversion.
    changer.SetColor(colorId, Color32(255, 128, 0, 255));
    for (int slot = 0; slot < 3; ++slot) {
        const Color c = SlotColor(slot);
        EXPECT_TRUE(c.Exact(Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f))) << "slot " << slot;
    }
    // The assets start without this property, so its absence afterwards shows that block mode kept
    // the colour out of the materials.
    for (const auto& m : assets) EXPECT_FALSE(m->HasProperty(colorId));
    EXPECT_EQ(renderer->sharedMaterials(), assets);

    // Values others wrote to a slot survive the changer's writes.
    MaterialPropertyBlock foreign;
    // Fetches the slot's present block before adding the float, so the colour from the first write
    // is still in it when it is set again.
    renderer->GetPropertyBlock(foreign, 1);
    foreign.SetFloat(otherId, 7);
    renderer->SetPropertyBlock(foreign, 1);
    changer.SetColor(1, colorId, Color32(0, 0, 255, 255), false);
    MaterialPropertyBlock read;
    renderer->GetPropertyBlock(read, 1);
    EXPECT_EQ(read.GetFloat(otherId), 7.0f);
    EXPECT_EQ(read.GetColor(colorId), Color::blue);

    // Destroy takes the blocks off the renderer; the mode stays.
    changer.Destroy();
    EXPECT_FALSE(renderer->HasPropertyBlock());
    EXPECT_EQ(changer.Mode(), Mode::Block);
    EXPECT_FALSE(changer.MaterialPropertyBlocks());
}

TEST_F(MaterialParametersChangerTest, OneSlotSettersOutsideTheSlotsDoNothing) {
    for (Mode mode : {Mode::Block, Mode::Shared}) {
        MaterialParametersChanger changer(renderer, mode);
        // For three slots these are the index just below the range, the first one past it and one
        // far outside.
        for (int index : {-1, 3, 100}) {
            changer.SetColor(index, colorId, Color32(255, 0, 0, 255), false);
            changer.SetFloat(index, colorId, 1.0f, false);
            changer.SetVector(index, colorId, {1, 2, 3, 4}, false);
        }
        // This holds for Block mode too, so building a changer alone must not put blocks on the
        // renderer. It also means each pass hands an untouched renderer to the next mode.
        EXPECT_FALSE(renderer->HasPropertyBlock()) << static_cast<int>(mode);
        for (const auto& m : assets) EXPECT_FALSE(m->HasProperty(colorId)) << static_cast<int>(mode);
        changer.Destroy();
    }
}

TEST_F(MaterialParametersChangerTest, ModeSwitchOnlyWhenForcedOrDifferent) {
    MaterialParametersChanger changer(renderer, Mode::Block);
    changer.SetColor(colorId, Color32(255, 0, 0, 255));
    // Keeps the address and not the content: rebuilt blocks could hold equal values, but an
    // unforced call with the same mode must leave the very same list in place. The pointer is not
    // used again after the forced switch.
    const auto* blocksBefore = &*changer.MaterialPropertyBlocks();

    changer.SetUseSharedMaterial(Mode::Block, false); // same mode, not forced: nothing
    EXPECT_EQ(&*changer.MaterialPropertyBlocks(), blocksBefore);
    EXPECT_EQ(SlotColor(2), Color::red);

    // Forced: the old blocks are released (removed from the renderer) and new ones read from
    // what the renderer then holds.
    changer.SetUseSharedMaterial(Mode::Block, true);
    ASSERT_TRUE(changer.MaterialPropertyBlocks());
    EXPECT_EQ(changer.MaterialPropertyBlocks()->size(), 3u);
    for (const auto& block : *changer.MaterialPropertyBlocks()) EXPECT_TRUE(block.isEmpty());
    EXPECT_FALSE(renderer->HasPropertyBlock());

    // Not forced, but the mode differs, so the switch happens: the blocks go and the renderer's
    // own materials take their place.
    changer.SetUseSharedMaterial(Mode::Shared, false);
    EXPECT_EQ(changer.Mode(), Mode::Shared);
    EXPECT_FALSE(changer.MaterialPropertyBlocks());
    ASSERT_TRUE(changer.Materials());
    EXPECT_EQ(*changer.Materials(), assets);
}

TEST_F(MaterialParametersChangerTest, SharedEditsTheAssetsAndDestroyChangesNothing) {
    MaterialParametersChanger changer(renderer, Mode::Shared);
    changer.SetFloat(otherId, 0.5f);
    changer.SetTextureScale(mapId, {2, 3});
    // Touches slot 1 alone, which is why the scale is checked on asset 0 below: there the combined
    // vector is still (2, 3, 0, 0), scale in x and y, offset in z and w.
    changer.SetTextureOffset(1, mapId, {0.5f, 0}, false);
    for (const auto& m : assets) EXPECT_EQ(m->GetFloat(otherId), 0.5f);
    EXPECT_EQ(assets[0]->GetVector(engine::Shader::PropertyToID("_BaseMap_ST")), engine::Vector4(2, 3, 0, 0));
    EXPECT_EQ(assets[1]->GetTextureOffset(mapId), engine::Vector2(0.5f, 0));

    changer.Destroy();
    EXPECT_EQ(changer.Mode(), Mode::Shared);
    EXPECT_EQ(renderer->sharedMaterials(), assets);
    for (const auto& m : assets) {
        EXPECT_FALSE(m->destroyed());
        EXPECT_EQ(m->GetFloat(otherId), 0.5f);
    }
}

TEST_F(MaterialParametersChangerTest, CopyModeEditsOwnCopiesAndDestroysThem) {
    // Passes the renderer by reference, where the other tests pass a pointer.
    MaterialParametersChanger changer(*renderer, Mode::Copy);
    ASSERT_TRUE(changer.Materials());
    // Takes a copy of the list, because Materials() is empty after Destroy and the destroyed state
    // of each copy has to be read then.
    const auto copies = *changer.Materials();
    ASSERT_EQ(copies.size(), 3u);
    changer.SetInt(otherId, 4);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(copies[i], assets[i]);
        EXPECT_EQ(copies[i]->GetInt(otherId), 4);
        EXPECT_FALSE(assets[i]->HasProperty(otherId));
    }
    changer.Destroy();
    EXPECT_FALSE(changer.Materials());
    for (const auto& copy : copies) EXPECT_TRUE(copy->destroyed());
    for (const auto& asset : assets) EXPECT_FALSE(asset->destroyed());
}

TEST_F(MaterialParametersChangerTest, TextureTilingInBlockModeIsRefusedWithAnErrorPerSlot) {
    // With two slots instead of the fixture's three, a count of 2 shows that the error follows the
    // number of slots.
    renderer->SetSharedMaterials({assets[0], assets[1]});
    MaterialParametersChanger changer(renderer, Mode::Block);
    changer.SetTextureScale(mapId, {2, 2});
    EXPECT_EQ(world.log().Count("UseMode.Block(MaterialPropertyBlock)ではTextureScaleを使用出来ません。Vectorで指定してください。"), 2);
    EXPECT_FALSE(renderer->HasPropertyBlock());
    // The one-slot form does not look at the index.
    changer.SetTextureOffset(9, mapId, {1, 1}, false);
    EXPECT_EQ(world.log().Count("UseMode.Block(MaterialPropertyBlock)ではTextureOffsetを使用出来ません。Vectorで指定してください。"), 1);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "TextureOffset"));
    // What the road and the goal line do instead.
    changer.SetVector(engine::Shader::PropertyToID("_BaseMap_ST"), {1, 8, 0, 0});
    EXPECT_TRUE(renderer->HasPropertyBlock(1));
}

TEST_F(MaterialParametersChangerTest, AGoneRendererIsSkipped) {
    auto changer = std::make_unique<MaterialParametersChanger>(renderer, Mode::Block);
    engine::Destroy(renderer->sceneObject());
    // The step lets the destruction take effect. From here the fixture's renderer pointer must not
    // be used; only the changer is called.
    world.Step();
    changer->SetColor(colorId, Color32(1, 2, 3, 4)); // no crash, nothing to write to
    changer->Destroy();
    EXPECT_FALSE(changer->MaterialPropertyBlocks());
}
