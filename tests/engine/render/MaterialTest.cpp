/*
 * Checks how material values are stored by property id, how renderers share, copy and override
 * materials, and how textures are sampled. Ids come from Shader::PropertyToID and are the keys for
 * both materials and property blocks. A renderer starts with shared materials, and asking for
 * materials() swaps in private copies, while property blocks change what is drawn without touching
 * any material. Blocks are looked up per slot first and then for the whole renderer.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(MaterialTest, PropertyIdsAreStablePerNameAndSurviveEngineResets) {
    const int color = Shader::PropertyToID("_Color");
    const int baseMap = Shader::PropertyToID("_BaseMap");
    EXPECT_NE(color, 0);
    EXPECT_NE(color, baseMap);
    {
        TestWorld world; // resets the engine
        // The name is put together at run time, so the id has to be found by the text and not by
        // the address of a literal. It must also outlive the reset, since callers may hold on to
        // ids.
        EXPECT_EQ(Shader::PropertyToID(std::string("_Co") + "lor"), color);
    }
    EXPECT_EQ(Shader::PropertyName(color), "_Color");
    EXPECT_EQ(Shader::PropertyName(-3), "");
    EXPECT_EQ(Shader::TextureScaleOffsetID(baseMap), Shader::PropertyToID("_BaseMap_ST"));
}

TEST(MaterialTest, TextureScaleAndOffsetKeepTheCombinedVectorInStep) {
    Material m("Standard");
    const int tex = Shader::PropertyToID("_BaseMap");
    const int st = Shader::PropertyToID("_BaseMap_ST");
    EXPECT_EQ(m.GetTextureScale(tex), Vector2(1, 1));
    // The combined vector keeps scale in x and y and offset in z and w. Setting only the offset
    // must leave the scale at its default of 1, 1.
    m.SetTextureOffset(tex, {0.25f, 0.5f});
    EXPECT_EQ(m.GetVector(st), Vector4(1, 1, 0.25f, 0.5f));
    m.SetTextureScale(tex, {4, 2});
    EXPECT_EQ(m.GetVector(st), Vector4(4, 2, 0.25f, 0.5f));
    // Writing the vector is the same as writing scale and offset.
    m.SetVector(st, {3, 3, 0.1f, 0.2f});
    EXPECT_EQ(m.GetTextureScale(tex), Vector2(3, 3));
    EXPECT_EQ(m.GetTextureOffset(tex), Vector2(0.1f, 0.2f));
}

TEST(MaterialTest, ValuesByKindAndCopiesHaveTheirOwnIdentity) {
    Material m("Standard", "Road");
    const int id = Shader::PropertyToID("_Tint");
    m.SetColor(id, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m.GetColor(id), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m.GetVector(id), Vector4(1, 0.5f, 0, 1)); // colours read as vectors
    EXPECT_EQ(m.GetFloat(id), 0.0f);                     // but not as floats
    m.SetInt(id, 3);                                     // one value per id: replaces the colour
    EXPECT_EQ(m.GetFloat(id), 3.0f);
    // The id now holds a number, so reading it as a colour gives the clear default and not the old
    // tint.
    EXPECT_EQ(m.GetColor(id), Color::clear);

    // Copying takes over the values under a new instance id, and later writes to the copy stay out
    // of the source.
    Material copy(m);
    EXPECT_NE(copy.instanceId(), m.instanceId());
    EXPECT_EQ(copy.GetInt(id), 3);
    copy.SetInt(id, 9);
    EXPECT_EQ(m.GetInt(id), 3);
    // With no queue set by hand, the default follows from the shader name.
    EXPECT_EQ(Material("Unlit/Transparent").renderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(Material("Standard").renderQueue(), RenderQueue::Geometry);
}

// Gives each renderer the same two materials in slots 0 and 1, so a change that leaks into a
// shared material would be seen by the other renderer or in a and b.
class RendererMaterialsTest : public ::testing::Test {
protected:
    TestWorld world;
    std::shared_ptr<Material> a = Material::Create("Standard", "A");
    std::shared_ptr<Material> b = Material::Create("Standard", "B");
    int colorId = Shader::PropertyToID("_BaseColor");

    MeshRenderer& MakeRenderer() {
        auto& r = SceneObject::Create("r").AddComponent<MeshRenderer>(Mesh::Box());
        r.SetSharedMaterials({a, b});
        return r;
    }
};

TEST_F(RendererMaterialsTest, MaterialsMakesCopiesOnceAndLeavesTheSharedOnesAlone) {
    MeshRenderer& r = MakeRenderer();
    MeshRenderer& other = MakeRenderer();
    // The first call clones both materials and puts the clones into the renderer's slots. Later
    // calls must hand back these same clones, or changes made through an earlier result would be
    // lost.
    const auto copies = r.materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], a);
    EXPECT_NE(copies[1], b);
    EXPECT_EQ(r.materials()[0], copies[0]); // the same copies on later calls
    copies[0]->SetColor(colorId, Color::red);
    EXPECT_EQ(a->GetColor(colorId), Color::clear);
    EXPECT_EQ(other.sharedMaterials()[0], a);
    EXPECT_EQ(r.sharedMaterials()[0], copies[0]); // the slot now holds the copy
}

TEST_F(RendererMaterialsTest, PerSlotBlocksOverrideTheRendererBlockForTheirSlotOnly) {
    MeshRenderer& r = MakeRenderer();
    EXPECT_FALSE(r.HasPropertyBlock());
    EXPECT_EQ(r.EffectivePropertyBlock(0), nullptr);

    MaterialPropertyBlock whole, slot1;
    whole.SetColor(colorId, Color::green);
    slot1.SetColor(colorId, Color::blue);
    // Without a slot number the block applies to the whole renderer. Slot 0 falls back to it,
    // while slot 1 uses its own.
    r.SetPropertyBlock(whole);
    r.SetPropertyBlock(slot1, 1);
    whole.SetColor(colorId, Color::red); // the renderer keeps its own copy

    ASSERT_NE(r.EffectivePropertyBlock(0), nullptr);
    EXPECT_EQ(r.EffectivePropertyBlock(0)->GetColor(colorId), Color::green);
    EXPECT_EQ(r.EffectivePropertyBlock(1)->GetColor(colorId), Color::blue);
    // HasPropertyBlock with a slot asks only about that slot's own block, so it is false here
    // although slot 0 still has an effective block.
    EXPECT_FALSE(r.HasPropertyBlock(0));
    EXPECT_TRUE(r.HasPropertyBlock(1));

    MaterialPropertyBlock read;
    // Puts a value in first, so that an empty result proves the call cleared what was there
    // before.
    read.SetFloat(colorId + 1000, 1);
    r.GetPropertyBlock(read, 0); // slot 0 has none: read comes back empty
    EXPECT_TRUE(read.isEmpty());
    r.GetPropertyBlock(read, 1);
    EXPECT_EQ(read.GetColor(colorId), Color::blue);

    r.SetPropertyBlock(MaterialPropertyBlock{}, 1); // an empty block removes the override
    EXPECT_FALSE(r.HasPropertyBlock(1));
    // With its override gone, slot 1 falls back to the renderer's green block.
    EXPECT_EQ(r.EffectivePropertyBlock(1)->GetColor(colorId), Color::green);
    EXPECT_EQ(a->GetColor(colorId), Color::clear);
    EXPECT_EQ(b->GetColor(colorId), Color::clear);
}

TEST(TextureTest, WrapModesAndProceduralHelpers) {
    // Two pixels side by side, red at x = 0 and blue at x = 1, so each wrap mode shows in the
    // colour that comes back.
    auto t = Texture::Generate(2, 1, [](int x, int) { return x == 0 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255); });
    EXPECT_EQ(t->GetPixel(2, 0), Color32(255, 0, 0, 255)); // repeat
    t->SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(t->GetPixel(5, 0), Color32(0, 0, 255, 255));
    t->SetWrapMode(TextureWrapMode::Mirror);
    // Mirroring runs 0, 1, 1, 0, so x = 2 reads pixel 1 and x = -1 reads pixel 0.
    EXPECT_EQ(t->GetPixel(2, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(t->GetPixel(-1, 0), Color32(255, 0, 0, 255));
    t->SetWrapMode(TextureWrapMode::Clamp);
    // The pixel centres lie at u = 0.25 and 0.75, so 0.5 mixes red and blue equally.
    EXPECT_EQ(t->GetPixelBilinear(0.5f, 0.5f), Color(0.5f, 0, 0.5f, 1)); // halfway between the pixel centres

    auto dot = Texture::SoftCircle(16, 0.5f);
    EXPECT_EQ(dot->GetPixel(8, 8).a, 255);
    EXPECT_EQ(dot->GetPixel(0, 0).a, 0);
    // Apply has to raise the revision even when no pixel has changed.
    const auto before = dot->revision();
    dot->Apply();
    EXPECT_GT(dot->revision(), before);
    // A 16 x 16 texture needs 256 pixels, so an array of 3 is refused.
    EXPECT_FALSE(dot->SetPixels(std::vector<Color32>(3)));
}
