#include <memory>

#include "content/stage/StageObjectLayers.h"
#include "content/stage/StageObjectLook.h"
#include "content/stage/StageObjectTemplates.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace convoy::content {

namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector3;

// Everything a designer tunes about the loose money on the road.
struct MoneyItemTuning {
    static constexpr int kValue = 10;
    static constexpr int kDefaultLevel = 1;

    // A gold coin standing up, facing the squad.
    static constexpr float kRadius = 0.42f;
    static constexpr float kThickness = 0.1f;
    static constexpr Color32 kGold{255, 200, 36};
    static constexpr Color32 kFace{255, 228, 110};
    static constexpr Color32 kMark{214, 146, 14};

    // It floats and spins from the start: nothing on the course switches an item's motion.
    static constexpr float kFloatLow = 0.62f;
    static constexpr float kFloatHigh = 0.82f;
    static constexpr float kFloatSeconds = 0.7f;
    static constexpr float kSpinEdgeOn = 0.08f; // the coin's width when seen edge-on
    static constexpr float kSpinSeconds = 0.35f;

    static constexpr float kPickUpBottom = 0.2f;
    static constexpr Vector3 kPickUpSize{1.2f, 1.2f, 0.9f};
};

std::shared_ptr<engine::Mesh> CoinMesh() {
    using T = MoneyItemTuning;
    using engine::Matrix4x4;
    using engine::Mesh;
    const auto faceOn = engine::Quaternion::Euler(90, 0, 0);
    return Mesh::Combine(
        {
            {Mesh::Cylinder(T::kRadius, T::kThickness, 28), Matrix4x4::Rotate(faceOn), T::kGold},
            {Mesh::Cylinder(T::kRadius * 0.78f, T::kThickness * 1.2f, 28), Matrix4x4::Rotate(faceOn), T::kFace},
            // A raised bar on both faces, like a minted mark.
            {Mesh::Box({T::kRadius * 0.26f, T::kRadius * 1.0f, T::kThickness * 1.5f}), Matrix4x4::identity, T::kMark},
        },
        "Coin");
}

} // namespace

engine::Template<MoneyItem> MakeMoneyItemTemplate() {
    auto mesh = CoinMesh();
    auto material = stage_look::Opaque("Coin");
    return engine::Template<MoneyItem>("MoneyItem", [mesh, material](SceneObject& root) -> MoneyItem& {
        using T = MoneyItemTuning;
        using Affected = RepetitiveAffectedObjectTransform::Affected;
        StageObjectLayers::Apply();

        auto& bob = SceneObject::Create("Float", &root.transform());
        bob.transform().SetLocalPosition({0, T::kFloatLow, 0});
        auto& floating = stage_look::AddLoopMotion(
            bob, Affected::Pos, {{{0, T::kFloatHigh, 0}, T::kFloatSeconds}, {{0, T::kFloatLow, 0}, T::kFloatSeconds}}, true);
        // Squeezing the coin's width to a sliver and back reads as a spin from the front.
        auto& spinner = SceneObject::Create("Spin", &bob.transform());
        auto& spin = stage_look::AddLoopMotion(
            spinner, Affected::Scale, {{{T::kSpinEdgeOn, 1, 1}, T::kSpinSeconds}, {Vector3::one, T::kSpinSeconds}}, true);
        SceneObject::Create("Coin", &spinner.transform()).AddComponent<engine::MeshRenderer>(mesh, material);

        HitArea& area = stage_look::AddTriggerArea(root, "PickUp", {0, T::kPickUpBottom + T::kPickUpSize.y * 0.5f, 0},
                                                   T::kPickUpSize, StageObjectLayers::PickUpArea, true);

        auto& item = root.AddComponent<MoneyItem>();
        item.m_Value = T::kValue;
        item.m_DefaultLevel = T::kDefaultLevel;
        item.m_MoveTargetList = {&floating, &spin};
        item.m_HitAreaList = {&area};
        return item;
    });
}

} // namespace convoy::content
