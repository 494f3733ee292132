#include "content/course/CourseTemplates.h"
#include "engine/core/Quaternion.h"

namespace convoy::content {

namespace {

// The label painted on each level-end section.
struct MultiplierLabelTuning {
    // World height of the letters along the road.
    static constexpr float kLetterHeight = 2.8f;
    // Above the section's surface, so the road never hides it.
    static constexpr float kHeightAboveRoad = 0.06f;
    static constexpr engine::Color32 kColor{255, 255, 255, 235};
};

} // namespace

engine::Template<engine::TextMesh> MakeMultiplierLabelTemplate() {
    return engine::Template<engine::TextMesh>(
        "MultiplierLabel", [](engine::SceneObject& root) -> engine::TextMesh& {
            using T = MultiplierLabelTuning;
            root.transform().SetLocalPosition({0, T::kHeightAboveRoad, 0});
            // Lying on the road, its top towards the far end: it reads upright from behind the squad.
            root.transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
            auto& text = root.AddComponent<engine::TextMesh>();
            text.SetText("x1");
            text.SetCharacterSize(T::kLetterHeight);
            text.SetAnchor(engine::TextAnchor::MiddleCenter);
            text.SetAlignment(engine::TextAlignment::Center);
            text.SetFontStyle(engine::FontStyle::Bold);
            text.SetColor(T::kColor);
            return text;
        });
}

} // namespace convoy::content
