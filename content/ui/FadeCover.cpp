#include "content/ui/FadeCover.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenFadeUI.h"

namespace convoy::content {

namespace {
// Above every screen and the debug menu.
constexpr int kCoverSortingOrder = 1000;
const engine::Color kCoverColor{0.05f, 0.06f, 0.09f, 1.0f};
} // namespace

FadeManager& BuildFadeCover(engine::Transform* parent) {
    engine::World::Get().BeginBuild();
    auto& fade = engine::SceneObject::Create("FadeManager", parent).AddComponent<FadeManager>();

    auto& coverObject = engine::SceneObject::Create("FadeCover", parent);
    auto& canvas = coverObject.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kCoverSortingOrder);
    auto& group = coverObject.AddComponent<engine::CanvasGroup>();
    auto& imageObject = engine::SceneObject::Create("Cover", &coverObject.transform());
    engine::RectTransform::Of(imageObject).Stretch();
    auto& image = imageObject.AddComponent<engine::Image>();
    image.SetColor(kCoverColor);
    auto& cover = coverObject.AddComponent<ScreenFadeUI>();
    cover.SetCanvasGroup(&group);
    // While the screen is covered at all, taps must not reach the title or the result.
    cover.SetIsBlockTouch(true);
    engine::World::Get().EndBuild();
    return fade;
}

} // namespace convoy::content
