/*
 * Checks how a road piece turns a width and a length into transform changes and texture tiling,
 * and how it tints its parts. The tests instantiate a template with a centre and borders, call the
 * setters, and read back transforms and property blocks. Length goes to the root's z scale and the
 * centre's tiling; width goes to the centre's x scale and the border positions. Tiling and tint
 * share the centre's block, so writing one must not erase the other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/stage/object/Road.h"
#include "support/TestWorld.h"

using convoy::Road;
using engine::Color32;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

namespace {

struct RoadParts {
    bool withLeft = true;
    float editorLength = 20.0f;
    float loopLength = 10.0f;
};

// A road piece with one material slot per part, the way content builds it.
engine::Template<Road> RoadTemplate(RoadParts parts = {}) {
    // The options are captured by value because the builder runs later, at instantiation, when the
    // function's parameter no longer exists.
    return engine::Template<Road>("Road", [parts](SceneObject& root) -> Road& {
        auto material = engine::Material::Create("Standard", "Road");
        auto part = [&](const char* name) -> MeshRenderer& {
            auto& object = SceneObject::Create(name, &root.transform());
            return object.AddComponent<MeshRenderer>(engine::Mesh::Box(), material);
        };
        auto& road = root.AddComponent<Road>();
        road.m_EditorWidth = 8.0f;
        road.m_EditorLength = parts.editorLength;
        road.m_LoopLength = parts.loopLength;
        auto& center = part("Center");
        road.m_Center = &center.transform();
        road.m_CenterRenderer = &center;
        // Leaving the part out keeps both left fields unset, the state the missing-border test
        // needs.
        if (parts.withLeft) {
            auto& left = part("Left");
            road.m_Left = &left.transform();
            road.m_LeftRenderer = &left;
        }
        auto& right = part("Right");
        road.m_Right = &right.transform();
        road.m_RightRenderer = &right;
        return road;
    });
}

Vector4 Tiling(const engine::Renderer& renderer) {
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block, 0);
    return block.GetVector(Road::MAIN_TEXTURE_TILING_ID);
}

Color32 Tint(const engine::Renderer& renderer) {
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block, 0);
    return Color32(block.GetColor(Road::COLOR_ID));
}

} // namespace

TEST(RoadTest, CreationTakesTheEditorSizeAndTilesTheCentreByTheLoopLength) {
    testing_support::TestWorld world;
    Road& road = *engine::Instantiate(RoadTemplate());
    EXPECT_EQ(road.Width(), 8.0f);
    EXPECT_EQ(road.Length(), 20.0f);
    // The editor length of 20 over a loop length of 10 gives 2 repeats.
    EXPECT_EQ(Tiling(*road.m_CenterRenderer), Vector4(1, 2, 0, 0));
}

TEST(RoadTest, SetLengthStretchesThePieceAndKeepsTheTextureRepeating) {
    struct Case {
        float loop, length, repeats;
    };
    // Repeats are length over loop length: 240 / 10 = 24, 3 / 6 = 0.5 for a piece shorter than one
    // loop, and 0 / 10 = 0.
    const Case cases[] = {{10, 240, 24}, {6, 3, 0.5f}, {10, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        testing_support::TestWorld world;
        Road& road = *engine::Instantiate(RoadTemplate({.loopLength = c.loop}));
        // The x and y scales must survive, as the length replaces z alone.
        road.transform().SetLocalScale({2, 3, 1});
        road.SetLength(c.length);
        EXPECT_EQ(road.transform().localScale(), Vector3(2, 3, c.length));
        EXPECT_EQ(road.Length(), c.length);
        EXPECT_EQ(Tiling(*road.m_CenterRenderer), Vector4(1, c.repeats, 0, 0));
        // Only the centre repeats its texture.
        MaterialPropertyBlock side;
        road.m_LeftRenderer->GetPropertyBlock(side, 0);
        EXPECT_FALSE(side.HasVector(Road::MAIN_TEXTURE_TILING_ID));
    }
}

TEST(RoadTest, SetWidthScalesTheCentreAndMovesTheBorders) {
    testing_support::TestWorld world;
    Road& road = *engine::Instantiate(RoadTemplate());
    // The y and z offsets show that width replaces x alone: half of 12 puts the borders at -6 and
    // 6, while 0.2 and 0.5 stay.
    road.m_Left->SetLocalPosition({-4, 0.2f, 0.5f});
    road.m_Center->SetLocalScale({8, 0.5f, 1});
    road.Set(12.0f, 100.0f);
    EXPECT_EQ(road.m_Center->localScale(), Vector3(12, 0.5f, 1));
    EXPECT_EQ(road.m_Left->localPosition(), Vector3(-6, 0.2f, 0.5f));
    EXPECT_EQ(road.m_Right->localPosition().x, 6.0f);
    EXPECT_EQ(road.Width(), 12.0f);
    EXPECT_EQ(road.Length(), 100.0f);
}

TEST(RoadTest, SetWidthWithABorderMissingChangesNothing) {
    testing_support::TestWorld world;
    Road& road = *engine::Instantiate(RoadTemplate({.withLeft = false}));
    road.SetWidth(12.0f);
    // These are the values the parts were built with, so the missing border has to be noticed
    // before the first part is moved or scaled.
    EXPECT_EQ(road.m_Center->localScale().x, 1.0f);
    EXPECT_EQ(road.m_Right->localPosition().x, 0.0f);
    EXPECT_EQ(road.Width(), 8.0f);
}

TEST(RoadTest, TintsGoThroughBlocksAndLeaveTheSharedMaterialAlone) {
    testing_support::TestWorld world;
    Road& road = *engine::Instantiate(RoadTemplate());
    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255), green(0, 255, 0, 255);
    road.SetCenterColor(green);
    road.SetSideColor(red, blue);
    EXPECT_EQ(Tint(*road.m_CenterRenderer), green);
    EXPECT_EQ(Tint(*road.m_LeftRenderer), red);
    EXPECT_EQ(Tint(*road.m_RightRenderer), blue);
    road.SetSideColor(green);
    EXPECT_EQ(Tint(*road.m_LeftRenderer), green);
    EXPECT_EQ(Tint(*road.m_RightRenderer), green);
    // The parts share one material asset, so a colour written there would tint the whole road
    // instead of one part.
    EXPECT_FALSE(road.m_CenterRenderer->sharedMaterial()->HasProperty(Road::COLOR_ID));
    // The tiling survives a later tint on the same slot.
    EXPECT_EQ(Tiling(*road.m_CenterRenderer), Vector4(1, 2, 0, 0));
}

TEST(RoadTest, DestructionTakesTheBlocksOffTheRenderers) {
    testing_support::TestWorld world;
    Road& road = *engine::Instantiate(RoadTemplate());
    // Taken now because the road and its field are gone after the step. Destroying the component
    // leaves the scene objects in place, so the renderer outlives it and can be inspected.
    engine::Ref<MeshRenderer> center(static_cast<MeshRenderer*>(road.m_CenterRenderer.Get()));
    road.SetCenterColor(Color32(1, 2, 3, 255));
    engine::Destroy(road);
    world.Step();
    ASSERT_TRUE(center);
    EXPECT_FALSE(center->HasPropertyBlock());
}
