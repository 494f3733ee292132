#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/platform/desktop/FrameCapture.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/QuietMesa.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

constexpr int kSize = 96;

struct Pixel {
    int r, g, b;
};

// Renders small scenes off-screen and reads pixels back. Skips where no GL context can be
// made (a machine without Mesa's EGL), which the skip message says.
class GlRenderBackendTest : public ::testing::Test {
protected:
    static inline std::unique_ptr<gl::OffscreenContext> s_Context;
    static inline std::string s_Error;

    static void SetUpTestSuite() {
        testing_support::UseQuietMesa();
        if (!s_Context && s_Error.empty()) s_Context = gl::OffscreenContext::Create(kSize, kSize, s_Error);
    }
    static void TearDownTestSuite() { s_Context.reset(); }

    TestWorld world{1.0f / 60.0f};
    std::shared_ptr<gl::GlRenderBackend> backend;
    std::vector<std::uint8_t> pixels;

    void SetUp() override {
        if (!s_Context) GTEST_SKIP() << "no off-screen GL 3.3 context: " << s_Error;
        s_Context->MakeCurrent();
        Screen::SetResolution(kSize, kSize);
        RenderSettings::Reset();
        std::string error;
        backend = gl::GlRenderBackend::Create("", error);
        ASSERT_TRUE(backend) << error;
        backend->SetTarget(s_Context->framebuffer(), kSize, kSize);
        RenderSystem::SetBackend(backend);
    }
    void TearDown() override {
        RenderSystem::SetBackend(nullptr);
        backend.reset();
    }
    // Four see-through copies of `mesh` in a row and off to the side (see its callers).
    void ExpectTransparentBatchingOf(const std::shared_ptr<Mesh>& mesh);

    Camera& MakeCamera() {
        SceneObject& o = SceneObject::Create("Camera");
        o.transform().SetPosition({0, 0, -10});
        Camera& camera = o.AddComponent<Camera>();
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(Color(0, 0, 0, 1));
        return camera;
    }

    void UseGameFont() {
        std::vector<std::string> searched;
        std::string error;
        backend = gl::GlRenderBackend::Create(FindGameFont(searched), error);
        ASSERT_TRUE(backend) << error;
        backend->SetTarget(s_Context->framebuffer(), kSize, kSize);
        RenderSystem::SetBackend(backend);
    }
    // Pixels of the whole target that `is` picks.
    template <class F> int Count(F is) const {
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (is(At(static_cast<float>(x), static_cast<float>(y)))) ++n;
        return n;
    }

    void Render() {
        world.Step();
        int w = 0, h = 0;
        ASSERT_TRUE(backend->ReadPixels(pixels, w, h));
        ASSERT_EQ(w, kSize);
        ASSERT_EQ(h, kSize);
    }
    // x, y from the bottom left, as the engine counts.
    Pixel At(float x, float y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

void ExpectNear(Pixel p, Pixel want, const char* where) {
    EXPECT_NEAR(p.r, want.r, 3) << where;
    EXPECT_NEAR(p.g, want.g, 3) << where;
    EXPECT_NEAR(p.b, want.b, 3) << where;
}

} // namespace

TEST_F(GlRenderBackendTest, EqualMeshesDrawAsOneInstancedCallEachInItsOwnBlockColour) {
    Camera& camera = MakeCamera();
    auto box = Mesh::Box();
    auto material = Material::Create("Unlit/Color", "Shared");
    const Color colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    Vector3 centres[3];
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = SceneObject::Create("box");
        centres[i] = {static_cast<float>(i - 1) * 2.5f, 0, 0};
        o.transform().SetPosition(centres[i]);
        auto& r = o.AddComponent<MeshRenderer>(box, material);
        MaterialPropertyBlock block;
        block.SetColor(ShaderIds::BaseColor(), colours[i]);
        r.SetPropertyBlock(block);
    }
    Render();

    EXPECT_EQ(backend->lastFrame().drawCalls, 1);
    EXPECT_EQ(backend->lastFrame().triangles, 3 * box->triangleCount());
    for (int i = 0; i < 3; ++i) {
        const Vector3 s = camera.WorldToScreenPoint(centres[i]);
        ExpectNear(At(s.x, s.y),
                   {colours[i].r > 0 ? 255 : 0, colours[i].g > 0 ? 255 : 0, colours[i].b > 0 ? 255 : 0},
                   "box centre");
    }
    ExpectNear(At(2, kSize - 3), {0, 0, 0}, "background");
}

// Transparent draws share a call only where nothing drawn between them lies under them on
// screen: far red and a red off to the side go together, the near red stays after the green
// it covers, and the centre shows the blend in back-to-front order.
void GlRenderBackendTest::ExpectTransparentBatchingOf(const std::shared_ptr<Mesh>& mesh) {
    Camera& camera = MakeCamera();
    auto material = [](Color colour, bool additive) {
        auto m = Material::Create("Unlit/Color", additive ? "Add" : "Alpha");
        m->SetMainColor(colour);
        m->SetRenderQueue(3000);
        if (additive) m->SetFloat("_Blend", 1);
        return m;
    };
    auto red = material({1, 0, 0, 0.5f}, false);
    auto green = material({0, 1, 0, 0.5f}, true);
    auto place = [&](Vector3 at, const std::shared_ptr<Material>& m) {
        SceneObject& o = SceneObject::Create("see-through");
        o.transform().SetPosition(at);
        o.AddComponent<MeshRenderer>(mesh, m);
    };
    place({0, 0, 3}, red);   // far, under everything
    place({3, 0, 2}, red);   // to the side, under nothing else
    place({0, 0, 1}, green); // added over the far red
    place({0, 0, 0}, red);   // near, over the green
    Render();

    EXPECT_EQ(backend->lastFrame().drawCalls, 3);
    EXPECT_EQ(backend->lastFrame().triangles, 4 * static_cast<long long>(mesh->GetTriangles(0).size() / 3));
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
    // Black, half red (128), plus half green, then half red again over that.
    ExpectNear(At(centre.x, centre.y), {191, 64, 0}, "centre in back-to-front order");
    const Vector3 side = camera.WorldToScreenPoint({3, 0, 2});
    ExpectNear(At(side.x, side.y), {128, 0, 0}, "the side one alone");
}

TEST_F(GlRenderBackendTest, TransparentDrawsBatchOnlyWhereTheirOrderCannotShow) {
    ExpectTransparentBatchingOf(Mesh::Box({2, 2, 0.1f}));
}

// Meshes too big to stream keep their own instanced draws, which batch by the same rule.
TEST_F(GlRenderBackendTest, BigTransparentMeshesInstanceWhereTheirOrderCannotShow) {
    auto ball = Mesh::Sphere(1, 32, 24);
    ASSERT_GT(ball->GetTriangles(0).size(), 1024u) << "must be too big to stream";
    ExpectTransparentBatchingOf(ball);
}

TEST_F(GlRenderBackendTest, LitFacesTowardsTheLightAreBrighterAndFogFadesIntoTheSky) {
    MakeCamera().SetClearFlags(CameraClearFlags::Skybox);
    RenderSettings& rs = RenderSettings::Current();
    rs.sunDirection = {0, 0, -1}; // travelling towards the camera: the face it sees is in shadow
    rs.ambientColor = Color(0.2f, 0.2f, 0.2f, 1);
    rs.sunColor = Color(0.8f, 0.8f, 0.8f, 1);
    rs.fog = false;
    SceneObject& o = SceneObject::Create("box");
    o.AddComponent<MeshRenderer>(Mesh::Box(), Material::Create("Standard", "Lit"));
    Render();
    // Facing away from the sun: only ambient.
    const Pixel dark = At(kSize / 2, kSize / 2);
    EXPECT_NEAR(dark.r, 51, 3);

    rs.sunDirection = {0, 0, 1}; // from behind the camera onto the face it sees
    Render();
    const Pixel lit = At(kSize / 2, kSize / 2);
    EXPECT_NEAR(lit.r, 255, 3);

    rs.fog = true;
    rs.fogStart = 1;
    rs.fogEnd = 2; // the box is ~9.5 away: all fog
    Render();
    const Pixel fogged = At(kSize / 2, kSize / 2);
    const Pixel sky = At(2, kSize / 2);
    ExpectNear(fogged, sky, "fogged box against the sky beside it");
    EXPECT_GT(sky.b, sky.r); // the sky is blue, not the clear colour
}

TEST_F(GlRenderBackendTest, ParticlesBlendAsTheirMaterialSaysAndWorldTextDrawsGlyphs) {
    Camera& camera = MakeCamera();
    camera.SetBackgroundColor(Color(0.4f, 0.4f, 0.4f, 1));
    std::vector<std::string> searched;
    std::string error;
    backend = gl::GlRenderBackend::Create(FindGameFont(searched), error);
    ASSERT_TRUE(backend) << error;
    backend->SetTarget(s_Context->framebuffer(), kSize, kSize);
    RenderSystem::SetBackend(backend);

    // Two big half-transparent white particles, one alpha-blended and one added.
    auto particles = [&](float x, bool additive) {
        SceneObject& o = SceneObject::Create("particles");
        o.transform().SetPosition({x, 2, 0});
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.main().startSpeed = 0;
        ps.main().startSize = 2.5f;
        ps.main().startColor = Color(1, 1, 1, 0.5f);
        ps.main().playOnAwake = false;
        ps.emission().enabled = false;
        auto material = Material::Create("Particles/Standard Unlit", additive ? "Add" : "Alpha");
        material->SetMainTexture(Texture::white());
        if (additive) material->SetFloat("_Blend", 1);
        ps.SetSharedMaterial(material);
        ps.Emit(1);
        return &o;
    };
    particles(-2.5f, false);
    particles(2.5f, true);
    SceneObject& label = SceneObject::Create("label");
    label.transform().SetPosition({0, -2, 0});
    auto& text = label.AddComponent<TextMesh>();
    text.SetText("WWW");
    text.SetCharacterSize(2.5f);
    text.SetAnchor(TextAnchor::MiddleCenter);
    text.SetColor(Color(0, 1, 0, 1));
    Render();

    const Vector3 alpha = camera.WorldToScreenPoint({-2.5f, 2, 0});
    const Vector3 add = camera.WorldToScreenPoint({2.5f, 2, 0});
    ExpectNear(At(alpha.x, alpha.y), {178, 178, 178}, "alpha: halfway from grey to white");
    ExpectNear(At(add.x, add.y), {230, 230, 230}, "additive: grey plus half white");
    int green = 0;
    const Vector3 t = camera.WorldToScreenPoint({0, -2, 0});
    for (int y = static_cast<int>(t.y) - 8; y <= static_cast<int>(t.y) + 8; ++y)
        for (int x = static_cast<int>(t.x) - 30; x <= static_cast<int>(t.x) + 30; ++x) {
            const Pixel p = At(static_cast<float>(x), static_cast<float>(y));
            if (p.g > 200 && p.r < 80) ++green;
        }
    EXPECT_GT(green, 40) << "glyph pixels in the label";
}

// Three shadowed boxes on a grey ground, seen from above and behind: their shadows darken the
// ground around their feet, fade out before their outline, stay on the ground when a box hops
// and tips, and all of them take one draw call after the opaque ones.
TEST_F(GlRenderBackendTest, BlobShadowsDarkenTheGroundUnderTheirObjectInOneDraw) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({0, 9, -5});
    camera.transform().LookAt({0, 0, 0});
    auto unlit = [](Color c) {
        auto m = Material::Create("Unlit/Color", "Flat");
        m->SetMainColor(c);
        return m;
    };
    SceneObject& ground = SceneObject::Create("ground");
    ground.AddComponent<MeshRenderer>(Mesh::Plane(30, 30, 1), unlit({0.6f, 0.6f, 0.6f, 1}));
    auto box = Mesh::Box({1, 0.6f, 1.4f});
    auto red = unlit({1, 0, 0, 1});
    SceneObject* tanks[3] = {};
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = SceneObject::Create("tank");
        o.transform().SetPosition({static_cast<float>(i - 1) * 3.0f, 0, 0});
        SceneObject& model = SceneObject::Create("model", &o.transform());
        model.transform().SetLocalPosition({0, 0.3f, 0});
        model.AddComponent<MeshRenderer>(box, red);
        auto& shadow = o.AddComponent<BlobShadow>();
        shadow.SetSize({1.6f, 2.0f});
        shadow.SetOpacity(0.6f);
        shadow.SetSoftness(0.5f);
        tanks[i] = &o;
    }
    Render();
    EXPECT_EQ(backend->lastFrame().drawCalls, 3) << "ground, boxes, shadows";

    auto grey = [&](Vector3 world) {
        const Vector3 s = camera.WorldToScreenPoint(world);
        return At(s.x, s.y).r;
    };
    // Beside the middle box, inside its shadow's rim and beyond it; behind it along its length.
    const Vector3 rim{0.62f, 0, 0}, outside{0.95f, 0, 0}, behind{0, 0, -0.85f}, far{0, 0, -1.2f};
    const int road = 153;
    EXPECT_NEAR(grey(outside), road, 2) << "beyond the shadow";
    EXPECT_NEAR(grey(far), road, 2) << "beyond the shadow's length";
    EXPECT_LT(grey(rim), road - 8) << "under the shadow's rim";
    EXPECT_LT(grey(behind), road - 8) << "under the shadow behind";
    const int rimBefore = grey(rim);

    // A hop and a tip leave the shadow where it lies on the ground.
    tanks[1]->transform().SetPosition({0, 0.4f, 0});
    tanks[1]->transform().SetEulerAngles({-15, 0, 0});
    Render();
    EXPECT_NEAR(grey(rim), rimBefore, 2);
    EXPECT_NEAR(grey(outside), road, 2);
    // Turned a quarter, its long side lies across: the spot beside it is now deep in shadow.
    tanks[1]->transform().SetPosition({0, 0, 0});
    tanks[1]->transform().SetEulerAngles({0, 90, 0});
    Render();
    EXPECT_LT(grey({0.85f, 0, 0}), road - 8);
    EXPECT_NEAR(grey(behind), road, 2) << "its short side now faces back";
}

TEST_F(GlRenderBackendTest, TrailsDrawAsAStripOfTheirWidthAlongTheirPath) {
    Camera& camera = MakeCamera();
    SceneObject& o = SceneObject::Create("trail");
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.SetWidths(1, 1);
    trail.SetColorGradient(Gradient::Constant(Color(1, 0, 0, 1)));
    trail.SetMinVertexDistance(0.5f);
    for (int i = 0; i <= 12; ++i) {
        o.transform().SetPosition({-3.0f + 0.5f * static_cast<float>(i), 0, 0});
        world.Step();
    }
    Render();
    ASSERT_GT(trail.positionCount(), 8);
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        const Vector3 on = camera.WorldToScreenPoint({x, 0, 0});
        ExpectNear(At(on.x, on.y), {255, 0, 0}, "on the path");
        const Vector3 beside = camera.WorldToScreenPoint({x, 0.8f, 0});
        ExpectNear(At(beside.x, beside.y), {0, 0, 0}, "beyond half the width");
    }
}

TEST_F(GlRenderBackendTest, UiImagesFillTheirFractionInTheirDirectionAndFadeWithTheirGroup) {
    MakeCamera();
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<Canvas>();
    auto image = [&](Vector2 anchorMin, Vector2 anchorMax) -> Image& {
        SceneObject& o = SceneObject::Create("Image", &root.transform());
        RectTransform& rt = RectTransform::Of(o);
        rt.SetAnchorMin(anchorMin);
        rt.SetAnchorMax(anchorMax);
        rt.SetSizeDelta({0, 0});
        rt.SetAnchoredPosition({0, 0});
        return o.AddComponent<Image>();
    };
    // Bottom half: a bar filled from the right to 25%.
    Image& bar = image({0, 0}, {1, 0.5f});
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillOrigin = 1;
    bar.SetFillAmount(0.25f);
    // Top left: a radial clock from the top, clockwise, a quarter of the way round.
    Image& clock = image({0, 0.5f}, {0.5f, 1});
    clock.type = Image::Type::Filled;
    clock.fillMethod = Image::FillMethod::Radial360;
    clock.fillOrigin = 2;
    clock.fillClockwise = true;
    clock.SetFillAmount(0.25f);
    // Top right: white at half its group's alpha over black.
    Image& faded = image({0.5f, 0.5f}, {1, 1});
    faded.sceneObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Render();

    const float q = kSize / 4.0f;
    ExpectNear(At(kSize - q / 2, q), {255, 255, 255}, "bar, filled end");
    ExpectNear(At(q, q), {0, 0, 0}, "bar, empty end");
    ExpectNear(At(q + q / 2, 3 * q + q / 2), {255, 255, 255}, "clock, first quarter");
    ExpectNear(At(q / 2, 3 * q + q / 2), {0, 0, 0}, "clock, last quarter");
    ExpectNear(At(q / 2, 2 * q + q / 2), {0, 0, 0}, "clock, lower half");
    ExpectNear(At(3 * q, 3 * q), {128, 128, 128}, "faded");
}

// A 4-pixel sprite, red on the left and blue on the right, tiled at 12 screen pixels a tile
// over 66 pixels: five whole tiles and half a sixth, cut at the rectangle's edge.
TEST_F(GlRenderBackendTest, TiledUiImagesRepeatTheSpriteAtItsSizeAndCutTheLastTile) {
    MakeCamera();
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<Canvas>();
    auto texture = Texture::Generate(
        4, 4, [](int x, int) { return x < 2 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255); });
    texture->SetFilterMode(FilterMode::Point);
    // 4 pixels at a third of the canvas's 100 per unit: 12 units a tile.
    auto sprite = Sprite::Create(texture, {0.5f, 0.5f}, 100.0f / 3.0f);
    SceneObject& o = SceneObject::Create("Tiles", &root.transform());
    RectTransform& rt = RectTransform::Of(o);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({0, 0});
    rt.SetSizeDelta({66, 30});
    Image& image = o.AddComponent<Image>();
    image.SetSprite(sprite);
    image.type = Image::Type::Tiled;
    Render();

    const Pixel red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
    for (int tile = 0; tile < 5; ++tile) {
        const float x = static_cast<float>(tile) * 12;
        ExpectNear(At(x + 3, 15), red, "left half of a tile");
        ExpectNear(At(x + 9, 15), blue, "right half of a tile");
        ExpectNear(At(x + 3, 27), red, "the top row of a tile");
    }
    ExpectNear(At(63, 15), red, "the half tile at the edge");
    ExpectNear(At(69, 15), black, "past the edge");
    ExpectNear(At(30, 33), black, "above the rectangle");
}

// White text on a white background is invisible but for its outline: blue pixels around the
// glyphs with an outline set (in a world text's property block, or a UI text's material),
// none without, and the outline shares the text's draw call.
TEST_F(GlRenderBackendTest, OutlinedTextShowsItsOutlineColourAtTheGlyphEdges) {
    MakeCamera().SetBackgroundColor(Color(1, 1, 1, 1));
    UseGameFont();
    const int widthId = Shader::PropertyToID("_OutlineWidth");
    const int colorId = Shader::PropertyToID("_OutlineColor");
    const Color blue(0, 0, 1, 1);
    auto bluePixels = [&] { return Count([](Pixel p) { return p.b > 200 && p.r < 100 && p.g < 100; }); };

    SceneObject& label = SceneObject::Create("label");
    auto& text = label.AddComponent<TextMesh>();
    text.SetText("WOW");
    text.SetCharacterSize(2.5f);
    text.SetAnchor(TextAnchor::MiddleCenter);
    text.SetColor(Color::white);
    Render();
    EXPECT_EQ(bluePixels(), 0) << "no outline set";
    const int plainCalls = backend->lastFrame().drawCalls;

    MaterialPropertyBlock block;
    block.SetFloat(widthId, 0.2f);
    block.SetColor(colorId, blue);
    text.SetPropertyBlock(block);
    Render();
    EXPECT_GT(bluePixels(), 60) << "world text outline";
    EXPECT_EQ(backend->lastFrame().drawCalls, plainCalls);
    // The face still covers the glyphs' middle: white is left inside the letters' strokes.
    const Vector3 centre = Camera::main()->WorldToScreenPoint({0, 0, 0});
    int whiteNearCentre = 0;
    for (int dx = -20; dx <= 20; ++dx) {
        const Pixel p = At(centre.x + static_cast<float>(dx), centre.y);
        if (p.r > 240 && p.g > 240 && p.b > 240) ++whiteNearCentre;
    }
    EXPECT_GT(whiteNearCentre, 5);
    label.SetActive(false);

    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<Canvas>();
    SceneObject& o = SceneObject::Create("Text", &root.transform());
    RectTransform& rt = RectTransform::Of(o);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    auto& ui = o.AddComponent<Text>();
    ui.SetText("WOW");
    ui.SetFontSize(30);
    ui.SetAlignment(TextAnchor::MiddleCenter);
    auto material = Material::Create("UI/Default", "Outlined");
    ui.SetMaterial(material);
    Render();
    EXPECT_EQ(bluePixels(), 0) << "UI text without an outline";
    material->SetFloat(widthId, 0.2f);
    material->SetColor(colorId, blue);
    Render();
    EXPECT_GT(bluePixels(), 60) << "UI text outline";
}

// Greek, Cyrillic and a character the font lacks all leave glyph pixels on screen.
TEST_F(GlRenderBackendTest, TextBeyondLatinDrawsGlyphs) {
    MakeCamera();
    UseGameFont();
    SceneObject& label = SceneObject::Create("label");
    auto& text = label.AddComponent<TextMesh>();
    text.SetCharacterSize(2.0f);
    text.SetAnchor(TextAnchor::MiddleCenter);
    text.SetColor(Color(0, 1, 0, 1));
    for (const char* s : {"Жук", "Ωμέγα", "\u4E2D"}) {
        text.SetText(s);
        Render();
        const int green = Count([](Pixel p) { return p.g > 200 && p.r < 80; });
        EXPECT_GT(green, 30) << s;
    }
}

// The same sources must build for the desktop and for WebGL 2, whose shading language is
// GLSL ES 3.00: a construct outside the shared subset fails here before it fails in a browser.
TEST(GlShaderSourcesTest, BuildAsGlsl330CoreAndAsGlslEs300) {
    testing_support::UseQuietMesa();
    const struct {
        gl::OffscreenContext::Api api;
        const char* version;
    } cases[] = {{gl::OffscreenContext::Api::DesktopCore33, gl::kDesktopShaderVersion},
                 {gl::OffscreenContext::Api::Es30, gl::kWebShaderVersion}};
    for (const auto& c : cases) {
        std::string error;
        auto context = gl::OffscreenContext::Create(8, 8, error, c.api);
        if (!context) GTEST_SKIP() << "no off-screen context for " << c.version << ": " << error;
        EXPECT_TRUE(gl::GlRenderBackend::CompileShaders(c.version, error)) << c.version << ": " << error;
    }
}
