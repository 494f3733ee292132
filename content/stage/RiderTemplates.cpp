#include <memory>
#include <vector>

#include "content/stage/StageObjectLayers.h"
#include "content/stage/StageObjectLook.h"
#include "content/stage/StageObjectTemplates.h"
#include "engine/core/Matrix4x4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/anim/SimpleAnim.h"
#include "game/character/ExtraGravity.h"
#include "game/ui/RendererColorChanger.h"

namespace convoy::content {

namespace {

using engine::Color32;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// Everything a designer tunes about the riders on top of drums.
struct RiderTuning {
    // Money banked for a money rider.
    static constexpr int kMoneyValue = 50;

    // A freed rider drops quicker than plain gravity, so it is on the road before the squad.
    static constexpr float kFallGravityMultiplier = 2.5f;

    // Showcase sway on the drum (degrees either way, seconds per swing) and the hop on a hit.
    static constexpr float kSwayDegrees = 28.0f;
    static constexpr float kSwaySeconds = 1.1f;
    static constexpr float kHopHeight = 0.3f;
    static constexpr float kHopSeconds = 0.24f;

    // The landing body, and the pick-up area above the road around it.
    static constexpr Vector3 kBodySize{1.1f, 0.6f, 1.5f};
    static constexpr float kPickUpBottom = 0.2f;
    static constexpr Vector3 kPickUpSize{1.8f, 1.2f, 1.9f};

    // Tank riders carry their kind's colour on the hull (from the character table); the
    // running gear keeps its own.
    static constexpr Color32 kHull{226, 226, 226};
    static constexpr Color32 kTurret{255, 255, 255};
    static constexpr Color32 kTracks{52, 52, 58};
    static constexpr Color32 kMetal{150, 152, 162};
    static constexpr Color32 kGold{255, 198, 40};
    static constexpr Color32 kGoldEdge{214, 150, 20};
};

Matrix4x4 At(const Vector3& p) { return Matrix4x4::Translate(p); }
// A cylinder lying along z (a barrel or a tube), its centre at p.
Matrix4x4 AlongZ(const Vector3& p) { return Matrix4x4::TRS(p, Quaternion::Euler(90, 0, 0), Vector3::one); }

struct TankModel {
    std::shared_ptr<Mesh> hull; // tinted
    std::shared_ptr<Mesh> gear; // as it is
};

// Five silhouettes, one per kind, lightest to heaviest.
TankModel MakeTankModel(GameDefine::CharacterType kind) {
    using T = RiderTuning;
    const float hullWidth = kind == GameDefine::CharacterType::Tank_3 ? 1.12f : 0.98f;
    std::vector<Mesh::Part> hull{{Mesh::Box({hullWidth, 0.32f, 1.36f}), At({0, 0.34f, 0}), T::kHull}};
    std::vector<Mesh::Part> gear;
    for (const float side : {-1.0f, 1.0f})
        gear.push_back({Mesh::Box({0.26f, 0.3f, 1.5f}), At({side * (hullWidth * 0.5f + 0.05f), 0.15f, 0}), T::kTracks});

    switch (kind) {
    case GameDefine::CharacterType::Tank_1: // scout: round turret, one short gun
        hull.push_back({Mesh::Cylinder(0.3f, 0.22f, 20), At({0, 0.61f, -0.05f}), T::kTurret});
        gear.push_back({Mesh::Cylinder(0.06f, 0.7f, 12), AlongZ({0, 0.62f, 0.55f}), T::kMetal});
        break;
    case GameDefine::CharacterType::Tank_2: // twin guns on a square turret
        hull.push_back({Mesh::Box({0.6f, 0.26f, 0.62f}), At({0, 0.63f, -0.05f}), T::kTurret});
        for (const float side : {-0.13f, 0.13f})
            gear.push_back({Mesh::Cylinder(0.055f, 0.75f, 12), AlongZ({side, 0.63f, 0.6f}), T::kMetal});
        break;
    case GameDefine::CharacterType::Tank_3: // heavy: wide turret, long gun with a muzzle brake
        hull.push_back({Mesh::Box({0.78f, 0.32f, 0.8f}), At({0, 0.66f, -0.1f}), T::kTurret});
        gear.push_back({Mesh::Cylinder(0.09f, 1.0f, 14), AlongZ({0, 0.66f, 0.75f}), T::kMetal});
        gear.push_back({Mesh::Box({0.26f, 0.16f, 0.16f}), At({0, 0.66f, 1.26f}), T::kMetal});
        break;
    case GameDefine::CharacterType::Tank_4: // rocket pod of four tubes
        hull.push_back({Mesh::Box({0.72f, 0.38f, 0.62f}), At({0, 0.69f, -0.05f}), T::kTurret});
        for (const float x : {-0.17f, 0.17f})
            for (const float y : {0.6f, 0.8f})
                gear.push_back({Mesh::Cylinder(0.085f, 0.24f, 12), AlongZ({x, y, 0.32f}), T::kMetal});
        break;
    case GameDefine::CharacterType::Tank_5: // ray emitter on a dome
        hull.push_back({Mesh::Sphere(0.4f, 20, 12), At({0, 0.5f, -0.05f}), T::kTurret});
        gear.push_back({Mesh::Cylinder(0.2f, 0.06f, 20), AlongZ({0, 0.66f, 0.36f}), T::kMetal});
        gear.push_back({Mesh::Cone(0.14f, 0.55f, 16), AlongZ({0, 0.66f, 0.38f}), T::kMetal});
        gear.push_back({Mesh::Sphere(0.08f, 12, 8), At({0, 0.66f, 0.95f}), Color32{255, 90, 90}});
        break;
    }
    return {Mesh::Combine(hull, "TankRiderHull"), Mesh::Combine(gear, "TankRiderGear")};
}

std::shared_ptr<Mesh> MoneyMesh() {
    using T = RiderTuning;
    const Vector3 bar{0.62f, 0.26f, 0.36f};
    std::vector<Mesh::Part> parts;
    for (const Vector3& p : {Vector3(-0.33f, 0.13f, 0), Vector3(0.33f, 0.13f, 0), Vector3(0, 0.39f, 0)}) {
        parts.push_back({Mesh::Box(bar), At(p), T::kGold});
        parts.push_back({Mesh::Box({bar.x * 0.8f, 0.02f, bar.z * 0.8f}), At(p + Vector3(0, bar.y * 0.5f, 0)), T::kGoldEdge});
    }
    return Mesh::Combine(parts, "MoneyRider");
}

struct RiderParts {
    SceneObject* sway = nullptr;
};

// The parts every rider shares; the rider behaviour itself comes last.
template <class R>
R& BuildRider(SceneObject& root, const std::shared_ptr<engine::AnimationClip>& hop, RiderParts& parts) {
    using T = RiderTuning;
    using Affected = RepetitiveAffectedObjectTransform::Affected;
    StageObjectLayers::Apply();
    auto* rootTransform = &root.transform();

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    root.AddComponent<ExtraGravity>().Multiplier = T::kFallGravityMultiplier;

    // Model hops on a hit; Sway under it turns to and fro, so the two never fight.
    auto& model = SceneObject::Create("Model", rootTransform);
    auto& sway = SceneObject::Create("Sway", &model.transform());
    stage_look::AddLoopMotion(sway, Affected::Rot,
                              {{{0, T::kSwayDegrees, 0}, T::kSwaySeconds}, {{0, -T::kSwayDegrees, 0}, T::kSwaySeconds}},
                              true);
    parts.sway = &sway;

    auto& landing = SceneObject::Create("Body", rootTransform);
    landing.layer = StageObjectLayers::RiderBody;
    auto& box = landing.AddComponent<engine::BoxCollider>();
    box.size = T::kBodySize;
    box.center = {0, T::kBodySize.y * 0.5f, 0};

    HitArea& area = stage_look::AddTriggerArea(root, "PickUp", {0, T::kPickUpBottom + T::kPickUpSize.y * 0.5f, 0},
                                               T::kPickUpSize, StageObjectLayers::PickUpArea, true);

    auto& anim = root.AddComponent<SimpleAnim>();
    anim.SetClipList({hop});

    R& rider = root.AddComponent<R>();
    rider.m_Rigid = &body;
    rider.m_HitArea = &area;
    rider.m_HitAnim = &anim;
    return rider;
}

std::shared_ptr<engine::AnimationClip> RiderHop() {
    return stage_look::HopClip("RiderHop", "Model", RiderTuning::kHopHeight, RiderTuning::kHopSeconds);
}

} // namespace

engine::Template<TankDrumRiding> MakeTankRiderTemplate(GameDefine::CharacterType kind) {
    const TankModel model = MakeTankModel(kind);
    auto material = stage_look::Opaque("TankRider");
    auto hop = RiderHop();
    return engine::Template<TankDrumRiding>(
        "TankRider", [kind, model, material, hop](SceneObject& root) -> TankDrumRiding& {
            RiderParts parts;
            auto& rider = BuildRider<TankDrumRiding>(root, hop, parts);
            auto& hull = SceneObject::Create("Hull", &parts.sway->transform())
                             .AddComponent<engine::MeshRenderer>(model.hull, material);
            SceneObject::Create("Gear", &parts.sway->transform()).AddComponent<engine::MeshRenderer>(model.gear, material);
            auto& tint = root.AddComponent<RendererColorChanger>();
            std::vector<RendererColorChanger::ColorData> colors;
            colors.emplace_back(&hull, std::vector<RendererColorChanger::MaterialData>{{0, "_BaseColor"}});
            tint.SetColorDataList(std::move(colors));
            rider.m_ChangeCharacterType = kind;
            rider.m_ColorChanger = &tint;
            return rider;
        });
}

engine::Template<MoneyDrumRiding> MakeMoneyRiderTemplate() {
    auto mesh = MoneyMesh();
    auto material = stage_look::Opaque("MoneyRider");
    auto hop = RiderHop();
    return engine::Template<MoneyDrumRiding>("MoneyRider", [mesh, material, hop](SceneObject& root) -> MoneyDrumRiding& {
        RiderParts parts;
        auto& rider = BuildRider<MoneyDrumRiding>(root, hop, parts);
        SceneObject::Create("Gold", &parts.sway->transform()).AddComponent<engine::MeshRenderer>(mesh, material);
        rider.m_Value = RiderTuning::kMoneyValue;
        return rider;
    });
}

std::shared_ptr<const DrumRidingObjectTemplateList> MakeDrumRidingObjectTemplateList() {
    std::vector<DrumRidingObjectTemplateList::TemplateType> templates;
    for (int kind = 1; kind <= 5; ++kind) templates.push_back(MakeTankRiderTemplate(static_cast<GameDefine::CharacterType>(kind)));
    templates.push_back(MakeMoneyRiderTemplate());
    return std::make_shared<const DrumRidingObjectTemplateList>(std::move(templates));
}

} // namespace convoy::content
