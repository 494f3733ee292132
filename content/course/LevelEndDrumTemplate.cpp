/*
 * Builds the template for one golden money drum. The meshes, the material and the hit clip are
 * made once, when the template is made, and the building function captures them, so the drums it
 * builds share them. Each drum is split in two: the visible body hangs under a node that sways,
 * while the shadow, count plate, label, trigger area and marker points hang on the root and keep
 * still. The gimmick component is added last, because it is handed pointers to the parts made
 * before it.
 */
#include <memory>

#include "content/course/CourseLayout.h"
#include "content/course/CourseTemplates.h"
#include "content/stage/StageObjectLayers.h"
#include "content/stage/StageObjectLook.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/anim/SimpleAnim.h"

namespace convoy::content {

namespace {

using engine::Color32;
using engine::Vector3;

// A golden money drum of the bonus run, in one place.
struct LevelEndDrumTuning {
    static constexpr float kRadius = 1.05f;
    static constexpr float kHeight = 2.0f;
    static constexpr Color32 kBody{255, 204, 64};
    static constexpr Color32 kBands{196, 132, 28};
    static constexpr Color32 kLid{255, 226, 120};
    static constexpr Color32 kPlate{96, 60, 10};
    static constexpr float kCountSize = 0.9f;
    static constexpr float kCountY = 1.0f;
    // The crash area spans a third of the road, so three drums side by side close it; it stands
    // on the road and stops short of the rider on top.
    static constexpr float kAreaWidth = CourseLayout::kRoadWidth / 3.0f;
    static constexpr float kAreaBottom = 0.1f;
    static constexpr float kAreaTop = kHeight;
    static constexpr float kAreaDepth = kRadius * 2.0f;
    // A slow sway while the bonus run is live, and a squash on every counted hit.
    static constexpr Vector3 kBreathScale{1.03f, 0.975f, 1.03f};
    static constexpr float kBreathSeconds = 0.7f;
    static constexpr float kHitSquash = 0.12f;
    static constexpr float kHitSeconds = 0.2f;
};

// The parts are merged into one coloured mesh, so a drum's body needs a single renderer and
// material. The body is lifted by half its height to rest on y 0. The bands centre on 0.44 and
// 1.56, level about the middle, and the lid, 0.06 thick and centred on 2.03, fills 2.00 to 2.06.
std::shared_ptr<engine::Mesh> DrumMesh() {
    using T = LevelEndDrumTuning;
    using engine::Matrix4x4;
    auto body = engine::Mesh::Cylinder(T::kRadius, T::kHeight, 28);
    // The bands stand 4% proud of the body, at radius 1.092. The same 1.04 is passed to
    // CountPlateFront below, so change both together.
    auto band = engine::Mesh::Cylinder(T::kRadius * 1.04f, 0.16f, 28);
    auto lid = engine::Mesh::Cylinder(T::kRadius * 0.86f, 0.06f, 28);
    return engine::Mesh::Combine(
        {
            {body, Matrix4x4::Translate({0, T::kHeight * 0.5f, 0}), T::kBody},
            {band, Matrix4x4::Translate({0, T::kHeight * 0.22f, 0}), T::kBands},
            {band, Matrix4x4::Translate({0, T::kHeight * 0.78f, 0}), T::kBands},
            {lid, Matrix4x4::Translate({0, T::kHeight + 0.03f, 0}), T::kLid},
        },
        "LevelEndDrum");
}

std::shared_ptr<engine::Mesh> PlateMesh() {
    return engine::Mesh::Combine(
        {{engine::Mesh::Box({1.5f, 0.8f, 0.04f}), engine::Matrix4x4::identity, LevelEndDrumTuning::kPlate}},
        "LevelEndDrumPlate");
}

} // namespace

engine::Template<DrumGimmick>
MakeLevelEndDrumTemplate(std::shared_ptr<const DrumRidingObjectTemplateList> riders) {
    auto mesh = DrumMesh();
    auto plate = PlateMesh();
    auto material = stage_look::Opaque("LevelEndDrum");
    // The path names the Motion and Body objects created below, seen from the root that carries
    // the SimpleAnim. Rename them in both places or the clip no longer matches its target.
    auto hitClip = stage_look::PunchScaleClip(
        "LevelEndDrumHit", "Motion/Body", LevelEndDrumTuning::kHitSquash, LevelEndDrumTuning::kHitSeconds);
    return engine::Template<DrumGimmick>(
        "LevelEndDrum", [riders, mesh, plate, material, hitClip](engine::SceneObject& root) -> DrumGimmick& {
            using engine::SceneObject;
            using T = LevelEndDrumTuning;
            using Affected = RepetitiveAffectedObjectTransform::Affected;
            StageObjectLayers::Apply();
            auto* rootTransform = &root.transform();

            // Sway and squash both work on scale, so each has its own object: the sway drives
            // Motion and the squash drives Body. On one object they would overwrite each other;
            // nested, their scales multiply.
            auto& motion = SceneObject::Create("Motion", rootTransform);
            auto& breathing = stage_look::AddLoopMotion(
                motion, Affected::Scale,
                {{T::kBreathScale, T::kBreathSeconds}, {Vector3::one, T::kBreathSeconds}}, false);
            SceneObject::Create("Body", &motion.transform())
                .AddComponent<engine::MeshRenderer>(mesh, material);

            // On the root, which stands on the road: the breathing and squash above leave it be.
            stage_look::AddDrumShadow(root, T::kRadius);

            // The plate does not swell with the body, so its distance is worked out from the
            // radius, the band overhang, the sway and the squash. Changing one of these moves the
            // plate and the label along with it.
            const float front =
                stage_look::CountPlateFront(T::kRadius, 1.04f, T::kBreathScale.x, T::kHitSquash);
            auto& plateObject = SceneObject::Create("CountPlate", rootTransform);
            plateObject.transform().SetLocalPosition({0, T::kCountY, front});
            plateObject.AddComponent<engine::MeshRenderer>(plate, material);
            // The plate is 0.04 thick, so its face lies 0.02 from its centre; a label 0.04 nearer
            // along z floats 0.02 clear of that face.
            auto& count = stage_look::AddLabel(root, "Count", {0, T::kCountY, front - 0.04f}, T::kCountSize,
                                               engine::Color::white);
            stage_look::DrawOnTop(count);

            // Height 2.06 is the top face of the lid, so a change to the lid's thickness or offset
            // must be made here too.
            auto& ridingPoint = SceneObject::Create("RidingPoint", rootTransform);
            ridingPoint.transform().SetLocalPosition({0, T::kHeight + 0.06f, 0});
            auto& breakPoint = SceneObject::Create("BreakPoint", rootTransform);
            breakPoint.transform().SetLocalPosition({0, T::kHeight * 0.5f, 0});

            // With interrupt every bullet arriving is counted, even several on one step.
            const float areaHeight = T::kAreaTop - T::kAreaBottom;
            // The area runs from 0.1 to 2.0: its height is 1.9 and its centre 0.1 + 0.95 = 1.05.
            // Hanging on the root, it keeps its size while the body sways.
            HitArea& area = stage_look::AddTriggerArea(
                root, "HitArea", {0, T::kAreaBottom + areaHeight * 0.5f, 0},
                {T::kAreaWidth, areaHeight, T::kAreaDepth}, StageObjectLayers::GimmickArea, true);

            auto& anim = root.AddComponent<SimpleAnim>();
            anim.SetClipList({hitClip});

            auto& drum = root.AddComponent<DrumGimmick>();
            drum.m_MoveTargetList = {&breathing};
            drum.m_HitAreaList = {&area};
            drum.m_DrumRidingObjectTemplateList = riders;
            drum.m_RidingObjectType = DrumGimmick::RidingType::Money;
            drum.m_Text = &count;
            drum.m_RidingPoint = &ridingPoint.transform();
            drum.m_HitAnim = &anim;
            drum.m_EffectPlayPoint.m_PointDataList.push_back(
                {Effect::EffectType::DrumBreak, &breakPoint.transform()});
            return drum;
        });
}

} // namespace convoy::content
