#include <cmath>
#include <cstdint>

#include "content/course/CourseLayout.h"
#include "content/course/CourseTemplates.h"
#include "content/stage/StageObjectLayers.h"
#include "engine/core/Matrix4x4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace convoy::content {

namespace {

// Everything a designer tunes about the road's look, per look.
struct RoadPieceTuning {
    // Road length covered by one repeat of the centre texture.
    float loopLength;
    engine::Color32 surface; // asphalt, or the base of the level-end strip
    engine::Color32 marking; // lane dashes and edge lines, or chevrons
    engine::Color32 kerb;    // border colour before any tint
    engine::Color32 verge;   // ground beside the road
    bool laneDashes;         // dashed lane dividers and solid edge lines
    bool chevrons;           // forward-pointing chevrons
};

constexpr RoadPieceTuning kMainRoad{
    .loopLength = 6.0f,
    .surface = {78, 84, 98},
    .marking = {236, 240, 246},
    .kerb = {240, 240, 244},
    .verge = {92, 170, 96},
    .laneDashes = true,
    .chevrons = false,
};

// The centre is tinted by its section's colour, so its texture stays light.
constexpr RoadPieceTuning kLevelEndRoad{
    .loopLength = 3.0f,
    .surface = {214, 214, 220},
    .marking = {255, 255, 255},
    .kerb = {255, 255, 255},
    .verge = {92, 170, 96},
    .laneDashes = false,
    .chevrons = true,
};

// Measures of the piece's parts (world units).
constexpr float kSlabDepth = 0.4f; // thickness of the road body under its surface
constexpr float kKerbWidth = 0.45f;
constexpr float kKerbHeight = 0.3f;
constexpr float kVergeWidth = 6.0f; // grass strip outside each kerb
constexpr float kVergeDrop = 0.05f; // below the road surface, so the kerb edge reads

// Small repeatable grain, independent of the game's random stream.
float Grain(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

engine::Color32 Shade(engine::Color32 c, float f) {
    auto ch = [f](std::uint8_t v) {
        const float s = static_cast<float>(v) * f;
        return static_cast<std::uint8_t>(s > 255.0f ? 255.0f : (s < 0.0f ? 0.0f : s));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// u runs across the road (one repeat per width), v along it (one repeat per loop length).
std::shared_ptr<engine::Texture> CentreTexture(const RoadPieceTuning& t) {
    constexpr int kW = 144, kH = 128;
    auto texture = engine::Texture::Deferred(
        kW, kH,
        [t](int x, int y) {
            const float u = (static_cast<float>(x) + 0.5f) / kW;
            const float v = (static_cast<float>(y) + 0.5f) / kH;
            engine::Color32 c = Shade(t.surface, 0.94f + 0.1f * Grain(x, y));
            if (t.laneDashes) {
                // Solid edge lines just inside the kerbs.
                if ((u > 0.025f && u < 0.045f) || (u > 0.955f && u < 0.975f)) c = t.marking;
                // Dashed dividers on the lane borders, half of each repeat painted.
                for (int lane = 1; lane < CourseLayout::kLaneCount; ++lane) {
                    const float border = static_cast<float>(lane) / CourseLayout::kLaneCount;
                    if (std::fabs(u - border) < 0.011f && v < 0.5f) c = t.marking;
                }
            }
            if (t.chevrons) {
                // A "^" across the strip: its arms rise towards the centre.
                const float arm = v - (0.5f - std::fabs(u - 0.5f) * 0.9f);
                const float band = arm - std::floor(arm);
                if (band < 0.22f) c = t.marking;
            }
            return c;
        },
        "RoadCentre");
    texture->SetWrapMode(engine::TextureWrapMode::Repeat);
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    texture->SetMipmaps(true);
    return texture;
}

std::shared_ptr<engine::Material> SolidMaterial(const char* name, engine::Color32 color) {
    auto material = engine::Material::Create("Standard", name);
    material->SetMainColor(color);
    return material;
}

// A box spanning x [x0, x1], y [y0, y1] and z [0, 1]: the road model runs one unit along z.
std::shared_ptr<engine::Mesh> UnitLengthBox(float x0, float x1, float y0, float y1, const char* name) {
    const engine::Vector3 size(x1 - x0, y1 - y0, 1.0f);
    const engine::Vector3 centre((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0.5f);
    return engine::Mesh::Combine({{engine::Mesh::Box(size), engine::Matrix4x4::Translate(centre)}}, name);
}

struct RoadAssets {
    std::shared_ptr<engine::Mesh> centreMesh, leftKerbMesh, rightKerbMesh, leftVergeMesh, rightVergeMesh;
    std::shared_ptr<engine::Material> centreMaterial, kerbMaterial, vergeMaterial;
    float loopLength;
};

RoadAssets MakeAssets(const RoadPieceTuning& t) {
    RoadAssets a;
    // The centre strip is one unit wide; Road::SetWidth scales it to the road.
    a.centreMesh = UnitLengthBox(-0.5f, 0.5f, -kSlabDepth, 0.0f, "RoadCentre");
    // Each kerb sits just outside the road edge, so the driving width stays the road width.
    a.leftKerbMesh = UnitLengthBox(-kKerbWidth, 0.0f, -kSlabDepth, kKerbHeight, "RoadKerbLeft");
    a.rightKerbMesh = UnitLengthBox(0.0f, kKerbWidth, -kSlabDepth, kKerbHeight, "RoadKerbRight");
    a.leftVergeMesh =
        UnitLengthBox(-kKerbWidth - kVergeWidth, -kKerbWidth, -kSlabDepth, -kVergeDrop, "RoadVergeLeft");
    a.rightVergeMesh =
        UnitLengthBox(kKerbWidth, kKerbWidth + kVergeWidth, -kSlabDepth, -kVergeDrop, "RoadVergeRight");
    a.centreMaterial = engine::Material::Create("Standard", "RoadCentre");
    a.centreMaterial->SetMainTexture(CentreTexture(t));
    a.kerbMaterial = SolidMaterial("RoadKerb", t.kerb);
    a.vergeMaterial = SolidMaterial("RoadVerge", t.verge);
    a.loopLength = t.loopLength;
    return a;
}

} // namespace

engine::Template<Road> MakeRoadPieceTemplate(RoadLook look) {
    const RoadAssets assets = MakeAssets(look == RoadLook::Main ? kMainRoad : kLevelEndRoad);
    const char* name = look == RoadLook::Main ? "Road" : "LevelEndRoad";
    return engine::Template<Road>(name, [assets](engine::SceneObject& root) -> Road& {
        using engine::SceneObject;
        constexpr float width = CourseLayout::kRoadWidth;
        StageObjectLayers::Apply();
        auto& road = root.AddComponent<Road>();
        road.m_EditorWidth = width;
        road.m_EditorLength = 1.0f;
        road.m_LoopLength = assets.loopLength;

        auto& center = SceneObject::Create("Center", &root.transform());
        center.transform().SetLocalScale({width, 1, 1});
        auto& centerRenderer =
            center.AddComponent<engine::MeshRenderer>(assets.centreMesh, assets.centreMaterial);
        road.m_Center = &center.transform();
        road.m_CenterRenderer = &centerRenderer;
        // The ground riders land on: as wide and as long as the strip, its top at the surface.
        // On the road layer, which no trigger area on the course sees: a held ground contact
        // would blind an area for good.
        auto& ground = SceneObject::Create("Ground", &center.transform());
        ground.layer = StageObjectLayers::Road;
        auto& box = ground.AddComponent<engine::BoxCollider>();
        box.center = {0, -0.5f, 0.5f};
        box.size = {1, 1, 1};

        auto side = [&](const char* sideName, float x, const std::shared_ptr<engine::Mesh>& kerb,
                        const std::shared_ptr<engine::Mesh>& verge) -> engine::MeshRenderer& {
            auto& border = SceneObject::Create(sideName, &root.transform());
            border.transform().SetLocalPosition({x, 0, 0});
            auto& renderer = border.AddComponent<engine::MeshRenderer>(kerb, assets.kerbMaterial);
            SceneObject::Create("Verge", &border.transform())
                .AddComponent<engine::MeshRenderer>(verge, assets.vergeMaterial);
            return renderer;
        };
        auto& left = side("Left", -width * 0.5f, assets.leftKerbMesh, assets.leftVergeMesh);
        auto& right = side("Right", width * 0.5f, assets.rightKerbMesh, assets.rightVergeMesh);
        road.m_Left = &left.transform();
        road.m_LeftRenderer = &left;
        road.m_Right = &right.transform();
        road.m_RightRenderer = &right;
        return road;
    });
}

} // namespace convoy::content
