#include <memory>
#include <vector>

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

// The vault wall that ends the bonus run, in one place.
struct EndBarrierTuning {
    // Gold bars stacked across the road and over its kerbs.
    static constexpr float kWallWidth = CourseLayout::kRoadWidth + 1.2f;
    static constexpr int kRows = 4;
    static constexpr int kBarsPerRow = 9;
    static constexpr float kBarHeight = 0.62f;
    static constexpr float kDepth = 1.2f;
    static constexpr float kGap = 0.06f;
    static constexpr engine::Color32 kGold{255, 200, 52};
    static constexpr engine::Color32 kGoldDark{222, 160, 30};
    static constexpr engine::Color32 kTrim{120, 82, 24};
    // The crash area covers the whole road: nothing slips past it.
    static constexpr float kAreaWidth = CourseLayout::kRoadWidth;
    static constexpr float kAreaHeight = kRows * kBarHeight + 0.6f;
    static constexpr float kAreaDepth = kDepth + 0.4f;
    static constexpr float kAreaBottom = 0.1f;
    // A shudder on every bullet it swallows.
    static constexpr float kHitSquash = 0.03f;
    static constexpr float kHitSeconds = 0.15f;
};

std::shared_ptr<engine::Mesh> WallMesh() {
    using T = EndBarrierTuning;
    using engine::Matrix4x4;
    std::vector<engine::Mesh::Part> parts;
    const float barWidth = T::kWallWidth / T::kBarsPerRow;
    auto bar = engine::Mesh::Box({barWidth - T::kGap, T::kBarHeight - T::kGap, T::kDepth});
    auto halfBar = engine::Mesh::Box({barWidth * 0.5f - T::kGap, T::kBarHeight - T::kGap, T::kDepth});
    for (int row = 0; row < T::kRows; ++row) {
        const float y = (static_cast<float>(row) + 0.5f) * T::kBarHeight;
        // Every other row is offset by half a bar, like laid bricks, with half bars at the ends.
        const bool offset = row % 2 == 1;
        const float left = -T::kWallWidth * 0.5f;
        int index = 0;
        for (float x = left; x < T::kWallWidth * 0.5f - 0.01f; ++index) {
            const bool half = offset && (index == 0 || x + barWidth > T::kWallWidth * 0.5f + 0.01f);
            const float w = half ? barWidth * 0.5f : barWidth;
            const engine::Color32 color = (row + index) % 2 == 0 ? T::kGold : T::kGoldDark;
            parts.push_back({half ? halfBar : bar, Matrix4x4::Translate({x + w * 0.5f, y, 0}), color});
            x += w;
        }
    }
    // A dark footing under the bars.
    parts.push_back({engine::Mesh::Box({T::kWallWidth + 0.2f, 0.12f, T::kDepth + 0.2f}),
                     Matrix4x4::Translate({0, 0.06f, 0}), T::kTrim});
    return engine::Mesh::Combine(parts, "EndBarrier");
}

} // namespace

engine::Template<DrumGimmick>
MakeEndBarrierTemplate(std::shared_ptr<const DrumRidingObjectTemplateList> riders) {
    auto mesh = WallMesh();
    auto material = stage_look::Opaque("EndBarrier");
    auto hitClip = stage_look::PunchScaleClip("EndBarrierHit", "Body", EndBarrierTuning::kHitSquash,
                                              EndBarrierTuning::kHitSeconds);
    return engine::Template<DrumGimmick>(
        "EndBarrier", [riders, mesh, material, hitClip](engine::SceneObject& root) -> DrumGimmick& {
            using engine::SceneObject;
            using T = EndBarrierTuning;
            StageObjectLayers::Apply();
            auto& barrier = root.AddComponent<DrumGimmick>();
            barrier.m_DrumRidingObjectTemplateList = riders;
            // A tank driving into it crashes into money: the run ends as a clear. Its count is
            // never shown, being out of every bullet count's reach.
            barrier.m_RidingObjectType = DrumGimmick::RidingType::Money;

            SceneObject::Create("Body", &root.transform()).AddComponent<engine::MeshRenderer>(mesh, material);
            auto& anim = root.AddComponent<SimpleAnim>();
            anim.SetClipList({hitClip});
            barrier.m_HitAnim = &anim;

            auto& ridingPoint = SceneObject::Create("RidingPoint", &root.transform());
            ridingPoint.transform().SetLocalPosition({0, T::kRows * T::kBarHeight, 0});
            barrier.m_RidingPoint = &ridingPoint.transform();

            auto& breakPoint = SceneObject::Create("BreakPoint", &root.transform());
            breakPoint.transform().SetLocalPosition({0, T::kRows * T::kBarHeight * 0.5f, 0});
            barrier.m_EffectPlayPoint.m_PointDataList.push_back(
                {Effect::EffectType::DrumBreak, &breakPoint.transform()});

            barrier.m_HitAreaList.push_back(&stage_look::AddTriggerArea(
                root, "HitArea", {0, T::kAreaBottom + T::kAreaHeight * 0.5f, 0},
                {T::kAreaWidth, T::kAreaHeight, T::kAreaDepth}, StageObjectLayers::GimmickArea, true));
            return barrier;
        });
}

} // namespace convoy::content
