#include <memory>

#include "content/stage/StageObjectLayers.h"
#include "content/stage/StageObjectLook.h"
#include "content/stage/StageObjectTemplates.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/anim/SimpleAnim.h"

namespace convoy::content {

namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector3;

// Everything a designer tunes about the course drum. Three drums stand across the road in a
// row (a third of the road apart), so a drum is a little under a third of the road wide.
struct DrumTuning {
    static constexpr float kRadius = 0.95f;
    static constexpr float kHeight = 1.55f;
    static constexpr Color32 kBody{214, 38, 30};
    static constexpr Color32 kBands{245, 245, 240};
    static constexpr Color32 kLid{150, 24, 20};
    static constexpr Color32 kRim{70, 70, 76};

    // The count: big, white, on a dark plate facing the squad, wide enough for three digits.
    static constexpr float kCountSize = 0.85f;
    static constexpr float kCountY = 0.8f;
    static constexpr Color32 kPlate{28, 28, 34};
    static constexpr Vector3 kPlateSize{1.5f, 0.74f, 0.04f};

    // The contact area covers the body above the road and stops short of the rider on top.
    static constexpr float kAreaBottom = 0.25f;
    static constexpr float kAreaWidth = 1.9f;

    // Editor defaults, replaced by the stage row.
    static constexpr DrumGimmick::RidingType kDefaultRider = DrumGimmick::RidingType::Money;
    static constexpr int kDefaultCount = 10;
    static constexpr int kDefaultLevel = 1;

    // Idle breathing while the course runs, and the squash on every counted hit.
    static constexpr Vector3 kBreathScale{1.035f, 0.97f, 1.035f};
    static constexpr float kBreathSeconds = 0.55f;
    static constexpr float kHitSquash = 0.14f;
    static constexpr float kHitSeconds = 0.2f;
};

std::shared_ptr<engine::Mesh> DrumMesh() {
    using T = DrumTuning;
    using engine::Matrix4x4;
    using engine::Mesh;
    auto body = Mesh::Cylinder(T::kRadius, T::kHeight, 28);
    auto band = Mesh::Cylinder(T::kRadius * 1.03f, 0.12f, 28);
    auto rim = Mesh::Cylinder(T::kRadius * 1.01f, 0.07f, 28);
    auto lid = Mesh::Cylinder(T::kRadius * 0.9f, 0.04f, 28);
    return Mesh::Combine(
        {
            {body, Matrix4x4::Translate({0, T::kHeight * 0.5f, 0}), T::kBody},
            {band, Matrix4x4::Translate({0, T::kHeight * 0.3f, 0}), T::kBands},
            {band, Matrix4x4::Translate({0, T::kHeight * 0.7f, 0}), T::kBands},
            {rim, Matrix4x4::Translate({0, T::kHeight - 0.02f, 0}), T::kRim},
            {lid, Matrix4x4::Translate({0, T::kHeight + 0.01f, 0}), T::kLid},
        },
        "Drum");
}

std::shared_ptr<engine::Mesh> PlateMesh() {
    using engine::Matrix4x4;
    using engine::Mesh;
    return Mesh::Combine({{Mesh::Box(DrumTuning::kPlateSize), Matrix4x4::identity, DrumTuning::kPlate}},
                         "DrumPlate");
}

} // namespace

engine::Template<DrumGimmick>
MakeDrumGimmickTemplate(std::shared_ptr<const DrumRidingObjectTemplateList> riders) {
    auto mesh = DrumMesh();
    auto plate = PlateMesh();
    auto material = stage_look::Opaque("Drum");
    auto hitClip =
        stage_look::PunchScaleClip("DrumHit", "Motion/Body", DrumTuning::kHitSquash, DrumTuning::kHitSeconds);
    return engine::Template<DrumGimmick>(
        "DrumGimmick", [riders, mesh, plate, material, hitClip](SceneObject& root) -> DrumGimmick& {
            using T = DrumTuning;
            using Affected = RepetitiveAffectedObjectTransform::Affected;
            StageObjectLayers::Apply();
            auto* rootTransform = &root.transform();

            // Motion breathes; Body under it squashes on hits, so the two never fight.
            auto& motion = SceneObject::Create("Motion", rootTransform);
            auto& breathing = stage_look::AddLoopMotion(
                motion, Affected::Scale,
                {{T::kBreathScale, T::kBreathSeconds}, {Vector3::one, T::kBreathSeconds}}, false);
            SceneObject::Create("Body", &motion.transform())
                .AddComponent<engine::MeshRenderer>(mesh, material);

            // On the root, which stands on the road: the breathing and squash above leave it be.
            stage_look::AddDrumShadow(root, T::kRadius);

            const float front =
                stage_look::CountPlateFront(T::kRadius, 1.03f, T::kBreathScale.x, T::kHitSquash);
            auto& plateObject = SceneObject::Create("CountPlate", rootTransform);
            plateObject.transform().SetLocalPosition({0, T::kCountY, front});
            plateObject.AddComponent<engine::MeshRenderer>(plate, material);
            auto& count = stage_look::AddLabel(root, "Count", {0, T::kCountY, front - 0.04f}, T::kCountSize,
                                               engine::Color::white);
            stage_look::DrawOnTop(count);

            auto& ridingPoint = SceneObject::Create("RidingPoint", rootTransform);
            ridingPoint.transform().SetLocalPosition({0, T::kHeight + 0.08f, 0});
            auto& breakPoint = SceneObject::Create("BreakPoint", rootTransform);
            breakPoint.transform().SetLocalPosition({0, T::kHeight * 0.5f, 0});

            // With interrupt every bullet inside is counted on the step it arrives, even when
            // several arrive together.
            const float areaHeight = T::kHeight - T::kAreaBottom;
            HitArea& area = stage_look::AddTriggerArea(
                root, "HitArea", {0, T::kAreaBottom + areaHeight * 0.5f, 0},
                {T::kAreaWidth, areaHeight, T::kAreaWidth}, StageObjectLayers::GimmickArea, true);

            auto& anim = root.AddComponent<SimpleAnim>();
            anim.SetClipList({hitClip});

            auto& drum = root.AddComponent<DrumGimmick>();
            drum.m_DefaultLevel = T::kDefaultLevel;
            drum.m_MoveTargetList = {&breathing};
            drum.m_HitAreaList = {&area};
            drum.m_DrumRidingObjectTemplateList = riders;
            drum.m_RidingObjectType = T::kDefaultRider;
            drum.m_Value = T::kDefaultCount;
            drum.m_Text = &count;
            drum.m_RidingPoint = &ridingPoint.transform();
            drum.m_HitAnim = &anim;
            drum.m_EffectPlayPoint.m_PointDataList.push_back(
                {Effect::EffectType::DrumBreak, &breakPoint.transform()});
            return drum;
        });
}

} // namespace convoy::content
