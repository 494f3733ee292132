#pragma once
// Every number of the follow-up labels and pop-up values, in one place. World sizes are in
// world units; UI sizes in reference pixels of the 1080x1920 portrait layout.
#include "engine/core/Color32.h"
#include "engine/core/Vector2.h"

namespace convoy::content {

struct LabelTuning {
    // --- Label canvas (made when scene assembly gives none) ---
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    // Under the HUD (10): screens and their buttons stay readable over a crowd of labels.
    static constexpr int kCanvasSortingOrder = 5;

    // --- World labels ---
    // How far ahead of the camera the labels' look-at point sits: far enough that all labels
    // pitch alike, as a billboard facing the camera would.
    static constexpr float kLookAtDistance = 1000.0f;
    // Glide behind the target: short enough to read as attached, long enough to smooth a jolt.
    static constexpr float kWorldMoveTime = 0.08f;
    // Line height = character size * font size / 10 world units.
    static constexpr float kWorldCharacterSize = 0.15f;
    static constexpr int kWorldFontSize = 40;
    static constexpr engine::Color32 kWorldTextColor{255, 255, 255, 255};
    static constexpr float kWorldOutlineWidth = 0.2f;
    static constexpr engine::Color32 kWorldOutlineColor{20, 24, 40, 255};
    // A round badge behind the text, slightly in front of the label's origin towards the camera.
    static constexpr int kBadgeTexturePixels = 64;
    static constexpr float kBadgeSoftness = 0.12f;
    static constexpr float kBadgeDiameter = 1.0f;
    static constexpr float kBadgeBehindText = 0.02f;
    static constexpr engine::Color32 kBadgeColor{16, 20, 34, 170};
    // Refresh punch.
    static constexpr float kWorldPunchScale = 1.3f;
    static constexpr float kWorldPunchSeconds = 0.18f;

    // --- UI follow-up labels ---
    static constexpr float kUiMoveTime = 0.06f;
    static constexpr engine::Vector2 kUiLabelSize{320, 110};
    static constexpr int kUiFontSize = 64;
    static constexpr engine::Color32 kUiTextColor{255, 255, 255, 255};

    // --- Pop-up values ---
    static constexpr int kPopUpMaxCount = 12;
    // Rise as a fraction of the screen height (the rise is in screen pixels), and its time.
    static constexpr float kPopUpRiseOfScreenHeight = 0.07f;
    static constexpr float kPopUpRiseSeconds = 0.6f;
    static constexpr engine::Vector2 kPopUpSize{360, 120};
    static constexpr int kPopUpFontSize = 72;
    static constexpr engine::Color32 kPopUpColor{255, 214, 64, 255};
    // Pops in, holds, then fades out; it goes back to the pool once both rise and fade are done.
    static constexpr float kPopUpPunchScale = 1.35f;
    static constexpr float kPopUpPunchSeconds = 0.14f;
    static constexpr float kPopUpHoldSeconds = 0.3f;
    static constexpr float kPopUpFadeSeconds = 0.3f;
};

} // namespace convoy::content
