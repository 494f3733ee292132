#include <memory>

#include "content/course/CourseLayout.h"
#include "content/course/CourseTemplates.h"
#include "content/course/CrashArea.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace convoy::content {

namespace {

// A golden money drum of the bonus run, in one place.
struct LevelEndDrumTuning {
    static constexpr float kRadius = 1.05f;
    static constexpr float kHeight = 2.0f;
    static constexpr engine::Color32 kBody{255, 204, 64};
    static constexpr engine::Color32 kBands{196, 132, 28};
    static constexpr engine::Color32 kLid{255, 226, 120};
    static constexpr float kCountSize = 0.9f;
    static constexpr engine::Color32 kCountColor{255, 255, 255};
    // The crash area spans a third of the road, so three drums side by side close it.
    static constexpr float kAreaWidth = CourseLayout::kRoadWidth / 3.0f;
    static constexpr float kAreaHeight = 2.4f;
    static constexpr float kAreaDepth = kRadius * 2.0f;
};

std::shared_ptr<engine::Mesh> DrumMesh() {
    using T = LevelEndDrumTuning;
    using engine::Matrix4x4;
    auto body = engine::Mesh::Cylinder(T::kRadius, T::kHeight, 28);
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

} // namespace

engine::Template<DrumGimmick> MakeLevelEndDrumTemplate(std::shared_ptr<const DrumRidingObjectTemplateList> riders) {
    auto mesh = DrumMesh();
    auto material = engine::Material::Create("Standard", "LevelEndDrum");
    return engine::Template<DrumGimmick>("LevelEndDrum", [riders, mesh, material](engine::SceneObject& root) -> DrumGimmick& {
        using engine::SceneObject;
        using T = LevelEndDrumTuning;
        auto& drum = root.AddComponent<DrumGimmick>();
        drum.m_DrumRidingObjectTemplateList = riders;
        drum.m_RidingObjectType = DrumGimmick::RidingType::Money;

        SceneObject::Create("Model", &root.transform()).AddComponent<engine::MeshRenderer>(mesh, material);

        auto& count = SceneObject::Create("Count", &root.transform());
        count.transform().SetLocalPosition({0, T::kHeight * 0.5f, -T::kRadius - 0.06f});
        auto& text = count.AddComponent<engine::TextMesh>();
        text.SetCharacterSize(T::kCountSize);
        text.SetAnchor(engine::TextAnchor::MiddleCenter);
        text.SetAlignment(engine::TextAlignment::Center);
        text.SetFontStyle(engine::FontStyle::Bold);
        text.SetColor(T::kCountColor);
        drum.m_Text = &text;

        auto& ridingPoint = SceneObject::Create("RidingPoint", &root.transform());
        ridingPoint.transform().SetLocalPosition({0, T::kHeight + 0.06f, 0});
        drum.m_RidingPoint = &ridingPoint.transform();

        auto& breakPoint = SceneObject::Create("BreakPoint", &root.transform());
        breakPoint.transform().SetLocalPosition({0, T::kHeight * 0.5f, 0});
        drum.m_EffectPlayPoint.m_PointDataList.push_back({Effect::EffectType::DrumBreak, &breakPoint.transform()});

        drum.m_HitAreaList.push_back(
            &AddCrashArea(root, T::kAreaWidth, T::kAreaHeight, T::kAreaDepth));
        return drum;
    });
}

} // namespace convoy::content
