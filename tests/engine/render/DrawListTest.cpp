/*
 * Checks how RenderSystem turns scene renderers into a draw list, and that the built-in meshes
 * keep the winding it relies on. A list holds one pass per camera, and each pass gives an opaque
 * range grouped by material and a transparent range sorted by sorting order and then from far to
 * near. Tests either build the list directly with BuildDrawList or let world.Step() run the render
 * phase with a backend set. The backend and the keep flag are static state, so they have to be put
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Sets up one camera at z = -10 looking along +z, so an object's distance from it is its z plus
// 10. The tests work out the transparent order from this.
class RenderDrawListTest : public ::testing::Test {
protected:
    TestWorld world{0.1f};
    // One mesh shared by the boxes, so material, position and creation order are what tell their
    // draws apart.
    std::shared_ptr<Mesh> box = Mesh::Box();
    std::shared_ptr<Material> a = Material::Create("Standard", "A");
    std::shared_ptr<Material> b = Material::Create("Standard", "B");
    Camera* camera = nullptr;

    void SetUp() override {
        Screen::SetResolution(540, 960);
        SceneObject& o = SceneObject::Create("Camera");
        o.transform().SetPosition({0, 0, -10});
        camera = &o.AddComponent<Camera>();
    }
    // The keep flag is static and would carry over into later tests. Clearing it in the destructor
    // covers tests that stop early too.
    ~RenderDrawListTest() override { RenderSystem::SetKeepDrawList(false); }

    MeshRenderer& Box(const Vector3& at, std::shared_ptr<Material> material) {
        SceneObject& o = SceneObject::Create("box");
        o.transform().SetPosition(at);
        return o.AddComponent<MeshRenderer>(box, std::move(material));
    }
    // Creates an object at the position and adds a component of type T with no constructor
    // arguments, so callers fill in the sprite or text afterwards.
    template <class T>
    T& At(const Vector3& at) {
        SceneObject& o = SceneObject::Create("item");
        o.transform().SetPosition(at);
        return o.AddComponent<T>();
    }
};

} // namespace

TEST_F(RenderDrawListTest, OpaqueBatchedByMaterialTransparentBackToFrontAndHiddenOnesLeftOut) {
    // The box with material b is made first yet is expected last, so grouping by material has to
    // win over creation order.
    MeshRenderer& b1 = Box({1, 0, 0}, b);
    MeshRenderer& a1 = Box({-1, 0, 0}, a);
    MeshRenderer& a2 = Box({0, 1, 5}, a);
    Box({0, 0, -20}, a);                          // behind the camera
    Box({0, 0, 0}, a).SetEnabled(false);          // disabled
    Box({0, 0, 0}, a).sceneObject().SetActive(false);
    MeshRenderer& layered = Box({0, 0, 0}, b);
    layered.sceneObject().layer = 3;
    // Clears bit 3 and leaves the other layers visible, so only the box moved to layer 3 drops
    // out.
    camera->SetCullingMask(~(1u << 3));

    // Distances from the camera are 15 for the sprite, 12 for the text and 18 for the particles.
    // None of them is created in its drawing order, so the expected particles, sprite, text can
    // only come from sorting.
    auto& sprite = At<SpriteRenderer>({0, 0, 5});
    sprite.SetSprite(Sprite::Create(Texture::white()));
    sprite.SetColor(Color::red);
    auto& text = At<TextMesh>({0, 0, 2});
    text.SetText("x5");
    auto& particles = At<ParticleSystem>({0, 0, 8});
    At<TextMesh>({0, 0, 1}); // no text: nothing to draw
    world.Step();            // particles emit in the render phase

    const DrawList& list = RenderSystem::BuildDrawList();
    ASSERT_EQ(list.passes().size(), 1u);
    const CameraPass& pass = list.passes()[0];
    const auto opaque = list.Opaque(pass);
    // Three of the seven boxes remain. The others are behind the camera, disabled, inactive or on
    // the masked layer.
    ASSERT_EQ(opaque.size(), 3u);
    EXPECT_EQ(opaque[0].material, a.get());
    EXPECT_EQ(opaque[1].material, a.get());
    EXPECT_EQ(opaque[2].renderer, &b1);
    EXPECT_EQ(opaque[0].renderer, &a1); // ties in creation order
    EXPECT_EQ(opaque[1].renderer, &a2);
    EXPECT_EQ(opaque[1].world.GetPosition(), Vector3(0, 1, 5));
    EXPECT_EQ(opaque[0].mesh, box.get());

    const auto transparent = list.Transparent(pass);
    ASSERT_EQ(transparent.size(), 3u);
    EXPECT_EQ(transparent[0].kind, DrawKind::Particles);
    EXPECT_EQ(transparent[0].renderer, &particles);
    EXPECT_EQ(transparent[1].kind, DrawKind::Sprite);
    EXPECT_EQ(transparent[1].color, Color::red);
    EXPECT_EQ(transparent[2].kind, DrawKind::Text);
    EXPECT_EQ(transparent[2].renderer, &text);

    // A higher sorting order draws later whatever the distance.
    sprite.SetSortingOrder(1);
    const DrawList& resorted = RenderSystem::BuildDrawList();
    EXPECT_EQ(resorted.Transparent(resorted.passes()[0]).back().renderer, &sprite);
}

TEST_F(RenderDrawListTest, SlotsBlocksAndCameraOrder) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->SetTriangles({0, 1, 2}, 0);
    // The same triangle wound the other way, as a second submesh, so that slots and submeshes can
    // be told apart.
    mesh->SetTriangles({0, 2, 1}, 1);
    SceneObject& o = SceneObject::Create("two slots");
    auto& filter = o.AddComponent<MeshFilter>(mesh);
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetSharedMaterials({a, b, b}); // the third slot draws the last submesh again
    MaterialPropertyBlock block;
    block.SetColor(Shader::PropertyToID("_BaseColor"), Color::green);
    // The block is set for slot 1 only. Slot 0 must come out with a null block, even though both
    // draws belong to the same renderer.
    r.SetPropertyBlock(block, 1);
    (void)filter;

    SceneObject& overlay = SceneObject::Create("Overlay camera");
    overlay.transform().SetPosition({0, 0, -10});
    auto& top = overlay.AddComponent<Camera>();
    top.SetDepth(5);
    // Lower depth renders first, so this camera (1) gets pass 0 and the overlay (5) gets pass 1.
    camera->SetDepth(1);

    const DrawList& list = RenderSystem::BuildDrawList();
    ASSERT_EQ(list.passes().size(), 2u);
    EXPECT_EQ(list.passes()[0].view.camera, camera);
    EXPECT_EQ(list.passes()[1].view.camera, &top);
    const auto draws = list.Opaque(list.passes()[0]);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].subMesh, 0);
    EXPECT_EQ(draws[0].propertyBlock, nullptr);
    EXPECT_EQ(draws[1].subMesh, 1);
    ASSERT_NE(draws[1].propertyBlock, nullptr);
    EXPECT_EQ(draws[1].propertyBlock->GetColor(Shader::PropertyToID("_BaseColor")), Color::green);
    // Slot 2 has no submesh of its own, so its index is held at the last one, 1.
    EXPECT_EQ(draws[2].subMesh, 1);
}

TEST_F(RenderDrawListTest, TheRenderPhaseReusesItsStorageAndFeedsTheBackend) {
    auto backend = std::make_shared<NullRenderBackend>();
    RenderSystem::SetBackend(backend);
    // Alternates the two materials and spreads the boxes over x 0 to 4 and z 0 to 19, so grouping
    // has real work to do each frame.
    for (int i = 0; i < 20; ++i) Box({static_cast<float>(i % 5), 0, static_cast<float>(i)}, i % 2 ? a : b);
    auto& ps = At<ParticleSystem>({0, 0, 3});
    At<TrailRenderer>({0, 0, 3});
    world.Step();
    EXPECT_TRUE(RenderSystem::drawList().commands().empty()); // the null backend needs no walk
    // Has the list built and kept even though the null backend doesn't ask for it. Without this
    // the size and storage checks below would look at an empty list.
    RenderSystem::SetKeepDrawList(true);
    world.Step(60); // warm up: particle storage and draw list reach their size
    const auto* commands = RenderSystem::drawList().commands().data();
    const auto capacity = RenderSystem::drawList().commands().capacity();
    // Capping at the current count stops the particle storage from having to grow during the
    // measured frames.
    ps.main().maxParticles = ps.particleCount(); // steady population from here
    const auto* particles = ps.particles().data();
    world.Step(30);
    // An unchanged data pointer and capacity over 30 frames mean that the vector was not
    // reallocated.
    EXPECT_EQ(RenderSystem::drawList().commands().data(), commands);
    EXPECT_EQ(RenderSystem::drawList().commands().capacity(), capacity);
    EXPECT_EQ(ps.particles().data(), particles);
    // 1 step before the flag, 60 to warm up and 30 measured make 91 frames, so the backend is
    // called once per step, with or without a kept list.
    EXPECT_EQ(backend->framesRendered(), 91);
    EXPECT_EQ(RenderSystem::drawList().commands().size(), 22u); // 20 boxes, the particles, the trail
    // The backend is static too, so it is detached before the next test runs.
    RenderSystem::SetBackend(nullptr);
}

TEST(RenderMeshTest, PrimitivesFaceOutwards) {
    const std::vector<std::shared_ptr<Mesh>> meshes = {Mesh::Box({1, 2, 3}), Mesh::Cylinder(), Mesh::Sphere(),
                                                       Mesh::Cone(), Mesh::Quad(), Mesh::Plane()};
    for (const auto& mesh : meshes) {
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        ASSERT_EQ(n.size(), v.size()) << mesh->name();
        ASSERT_EQ(mesh->uv().size(), v.size()) << mesh->name();
        const auto& idx = mesh->GetTriangles(0);
        ASSERT_FALSE(idx.empty());
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            // Clockwise from the front: the winding normal agrees with the vertex normals.
            const Vector3 face = Vector3::Cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
            // Where corners meet in one point the triangle has no area, and its cross product no
            // usable direction.
            if (face.SqrMagnitude() < 1e-12f) continue; // degenerate at a pole
            // The sum is left undivided because only the sign of the dot product matters.
            const Vector3 avg = n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]];
            ASSERT_GT(Vector3::Dot(face, avg), 0) << mesh->name() << " triangle " << i / 3;
        }
    }
    EXPECT_EQ(Mesh::Box({1, 2, 3})->bounds().size(), Vector3(1, 2, 3));
    // A quad faces -z, towards a camera that sits at negative z and looks along +z.
    EXPECT_EQ(Mesh::Quad()->normals()[0], Vector3(0, 0, -1));
}

TEST(RenderMeshTest, CombinePlacesPartsAndRefusesBadTriangles) {
    TestWorld world;
    // Scaling x by -1 turns the winding inside out, so Combine has to reverse the triangles of the
    // second box to keep them facing outwards.
    auto combined = Mesh::Combine({{Mesh::Box(), Matrix4x4::Translate({0, 1, 0}), Color32(255, 0, 0, 255)},
                                   {Mesh::Box(), Matrix4x4::Scale({-1, 1, 1}), Color32(0, 0, 255, 255)}});
    // Each box has 24 vertices, 4 per face so that every face has its own normals, and 12
    // triangles. Two boxes make 48 and 24.
    EXPECT_EQ(combined->vertexCount(), 48);
    EXPECT_EQ(combined->triangleCount(), 24);
    // The top comes from the raised box, 1 + 0.5 = 1.5, while x and z stay at half a unit.
    EXPECT_EQ(combined->bounds().max(), Vector3(0.5f, 1.5f, 0.5f));
    EXPECT_EQ(combined->colors()[0], Color32(255, 0, 0, 255));
    // The mirrored part keeps its faces outward.
    const auto& v = combined->vertices();
    const auto& n = combined->normals();
    const auto& idx = combined->GetTriangles(0);
    // The first box takes 12 * 3 = 36 indices, so the mirrored one starts here.
    for (std::size_t i = 36; i < idx.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
        EXPECT_GT(Vector3::Dot(face, n[idx[i]]), 0);
    }
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    // Index 2 is past the two vertices, and the next call has a count that is not a multiple of
    // three. Both are refused with false.
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_TRUE(world.log().Contains("past the vertices"));
}
