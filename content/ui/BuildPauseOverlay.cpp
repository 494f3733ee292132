/*
 * Builds the canvas shown while the game is paused: a full-screen veil, a big word and a hint pill
 * below it, all handed to a PauseOverlay component on the root. One canvas group on the root
 * covers the whole tree and starts transparent, letting touches through. The construction runs
 * between BeginBuild and EndBuild on the world, so a new early return would have to close that
 * pair too.
 */
#include "content/ui/PauseOverlay.h"
#include "content/ui/ScreenTuning.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace convoy::content {

namespace {
// Above the screens, the fade cover and the debug menu: a paused game says so over anything.
constexpr int kPauseSortingOrder = 1100;
// Alpha 170 of 255 covers about two thirds, so the halted game stays visible behind the words.
constexpr engine::Color32 kVeilColor{6, 8, 18, 170};
constexpr const char* kPausedText = "Paused";
constexpr int kPausedFontSize = 170;
constexpr engine::Vector2 kPausedSize{1000, 240};
// Heights are offsets from the middle of the screen, up being positive. The word's box spans 0 to
// 240 and the pill's spans -204 to -76, which leaves 76 units between them.
constexpr float kPausedY = 120;
constexpr const char* kResumeText = "tap to resume";
constexpr engine::Vector2 kResumeSize{640, 128};
constexpr float kResumeY = -140;
constexpr int kResumeFontSize = 66;

engine::Text& AddLabel(engine::SceneObject& object, const char* text, int size) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(ScreenTuning::kTextColor);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.fontStyle = engine::Text::FontStyle::Bold;
    label.horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    label.verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    // Words let touches pass, so a tap on them still lands on the veil behind.
    label.SetRaycastTarget(false);
    return label;
}

engine::SceneObject& Centred(const char* name, engine::Transform& parent, float y, engine::Vector2 size) {
    auto& object = engine::SceneObject::Create(name, &parent);
    auto& rect = engine::RectTransform::Of(object);
    // With both anchors on the parent's centre, the size delta below is the full size and y is
    // measured from the middle.
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0, y});
    return object;
}
} // namespace

PauseOverlay& BuildPauseOverlay(engine::Transform* parent) {
    // Wired before it wakes, so the first frame already shows the right state.
    engine::World::Get().BeginBuild();
    auto& root = engine::SceneObject::Create("PauseOverlay", parent);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(kPauseSortingOrder);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {ScreenTuning::kReferenceWidth, ScreenTuning::kReferenceHeight};
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0);
    // Transparency and touch blocking are separate settings, and both must be off for the overlay
    // to be out of the way.
    group.SetBlocksRaycasts(false);

    // The veil takes the taps that reach the overlay.
    auto& veil = engine::SceneObject::Create("Veil", &root.transform());
    engine::RectTransform::Of(veil).Stretch();
    veil.AddComponent<engine::Image>().SetColor(engine::Color(kVeilColor));

    AddLabel(Centred("Paused", root.transform(), kPausedY, kPausedSize), kPausedText, kPausedFontSize);
    auto& resume = Centred("Resume", root.transform(), kResumeY, kResumeSize);
    auto& pill = resume.AddComponent<engine::Image>();
    pill.SetColor(engine::Color(ScreenTuning::kPillColor));
    // The pill looks like a button but is only a hint; the tap goes through it to the veil.
    pill.SetRaycastTarget(false);
    auto& words = engine::SceneObject::Create("Words", &resume.transform());
    engine::RectTransform::Of(words).Stretch();
    AddLabel(words, kResumeText, kResumeFontSize);

    // Added after the group and the pill, because it is given pointers to both.
    auto& overlay = root.AddComponent<PauseOverlay>();
    overlay.SetGroup(&group);
    overlay.SetResumeHint(&resume);
    engine::World::Get().EndBuild();
    return overlay;
}

} // namespace convoy::content
