#pragma once
// Every number and text of the screens' look, in one place. Positions and sizes are in
// reference pixels of the 1080x1920 portrait layout; y grows upwards from each anchor.
#include "engine/core/Color32.h"
#include "engine/core/Vector2.h"

namespace convoy::content {

struct ScreenTuning {
    // --- Canvas ---
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    // Draw order: HUD under the title, both under the result panels; the screen fade sits above all.
    static constexpr int kHudSortingOrder = 10;
    static constexpr int kTitleSortingOrder = 20;
    static constexpr int kResultSortingOrder = 30;

    // --- Shared widgets ---
    // Rounded rectangles for buttons, pills and bars: a sliced sprite with this corner radius.
    static constexpr int kRoundedSpriteSize = 96;
    static constexpr int kRoundedCornerRadius = 40;
    static constexpr float kButtonPressedScale = 0.94f;
    static constexpr engine::Color32 kTextColor{255, 255, 255, 255};
    static constexpr engine::Color32 kPillColor{16, 20, 34, 150};

    // --- Title ---
    static constexpr engine::Color32 kTitleVeilColor{8, 12, 28, 70};
    static constexpr const char* kLogoText = "CONVOY";
    static constexpr engine::Vector2 kLogoPosition{0, -300}; // from the top centre
    static constexpr engine::Vector2 kLogoSize{1000, 240};
    static constexpr int kLogoFontSize = 190;
    static constexpr engine::Color32 kLogoColor{255, 206, 58, 255};
    static constexpr const char* kStageFormat = "STAGE {0}";
    static constexpr engine::Vector2 kTitleStagePosition{0, -560};
    static constexpr engine::Vector2 kTitleStageSize{900, 130};
    static constexpr int kTitleStageFontSize = 92;
    // The title starts on a tap, and says so.
    static constexpr const char* kTapText = "tap to start";
    static constexpr engine::Vector2 kTapPosition{0, 390}; // from the bottom centre
    static constexpr float kTapBreatheScale = 1.06f;
    static constexpr float kTapBreatheSeconds = 0.7f;
    // Play waits for the finger: a finger dot sliding along a track above a pill with the
    // words, on the HUD.
    static constexpr const char* kHintText = "hold to drive";
    static constexpr engine::Vector2 kHintPosition{0, 470}; // from the bottom centre
    static constexpr engine::Vector2 kHintSize{760, 320};
    static constexpr engine::Vector2 kHintPillSize{640, 128};
    static constexpr float kHintPillY = -80;
    static constexpr int kHintFontSize = 66;
    static constexpr float kHintTrackY = 70;
    static constexpr engine::Vector2 kHintTrackSize{440, 14};
    static constexpr engine::Color32 kHintTrackColor{255, 255, 255, 90};
    static constexpr float kHintDotSize = 104;
    static constexpr float kHintDotTravel = 200; // either side of the centre
    static constexpr float kHintDotStrokeSeconds = 0.85f;
    static constexpr engine::Color32 kHintDotColor{255, 255, 255, 235};
    // The sound switch in the top-right corner, kHudMargin in from the safe area; its icon
    // is drawn on a square of kIconSpriteSize pixels.
    static constexpr float kSoundToggleSize = 132;
    static constexpr float kSoundIconInset = 14;
    static constexpr int kIconSpriteSize = 128;
    static constexpr engine::Color32 kSoundOffColor{255, 96, 84, 255};

    // --- HUD ---
    static constexpr float kHudMargin = 44;
    // Top centre, between the debug button and the money pill, above the progress bar.
    static constexpr engine::Vector2 kHudStageSize{320, 96};
    static constexpr int kHudStageFontSize = 60;
    static constexpr engine::Vector2 kMoneyPillSize{340, 96};
    static constexpr float kMoneyIconSize = 64;
    static constexpr float kMoneyPillPadding = 22;
    static constexpr engine::Color32 kMoneyIconColor{255, 200, 40, 255};
    static constexpr int kMoneyFontSize = 58;
    static constexpr float kMoneyPunchScale = 1.4f;
    static constexpr float kMoneyPunchSeconds = 0.2f;
    static constexpr float kProgressY = -176; // from the top centre
    static constexpr engine::Vector2 kProgressSize{820, 36};
    static constexpr float kProgressInset = 7;
    static constexpr engine::Color32 kProgressBackColor{16, 20, 34, 140};
    static constexpr engine::Color32 kProgressFillColor{96, 226, 124, 255};
    static constexpr float kProgressEndMarkSize = 56;
    static constexpr engine::Color32 kProgressStartColor{255, 255, 255, 255};
    static constexpr engine::Color32 kProgressGoalColor{255, 206, 58, 255};

    // --- Result panels ---
    static constexpr engine::Vector2 kResultTitlePosition{0, 300}; // from the centre
    static constexpr engine::Vector2 kResultTitleSize{1040, 280};
    static constexpr int kResultTitleFontSize = 210;
    static constexpr engine::Vector2 kResultButtonPosition{0, 400}; // from the bottom centre
    static constexpr engine::Vector2 kResultButtonSize{580, 180};
    static constexpr int kResultButtonFontSize = 96;
    static constexpr engine::Color32 kTitleStartColor{255, 255, 255, 0};

    // Win: a light veil, a band behind the title that pops in white and settles in gold.
    static constexpr const char* kWinTitleText = "CLEAR!";
    static constexpr const char* kWinButtonText = "Next";
    static constexpr engine::Color32 kWinVeilColor{0, 0, 0, 80};
    static constexpr engine::Color32 kWinBandColor{18, 22, 40, 150};
    static constexpr float kWinBandHeight = 330;
    static constexpr engine::Color32 kWinFlashColor{255, 255, 255, 255};
    static constexpr engine::Color32 kWinTitleColor{255, 212, 60, 255};
    static constexpr float kWinFlashSeconds = 0.12f;
    static constexpr float kWinSettleSeconds = 0.25f;
    static constexpr float kWinPopScale = 1.25f;
    static constexpr float kWinPopSeconds = 0.22f;
    static constexpr float kWinSettleScaleSeconds = 0.14f;
    static constexpr engine::Color32 kWinButtonColor{64, 196, 92, 255};

    // Lose: the screen darkens to red, the title drops in heavy and settles.
    static constexpr const char* kLoseTitleText = "FAILED";
    static constexpr const char* kLoseButtonText = "Retry";
    static constexpr engine::Color32 kLoseBgStartColor{70, 6, 12, 0};
    static constexpr engine::Color32 kLoseBgColor{70, 6, 12, 170};
    static constexpr float kLoseBgSeconds = 0.5f;
    static constexpr engine::Color32 kLoseTitleColor{255, 96, 84, 255};
    static constexpr float kLoseTitleFadeSeconds = 0.2f;
    static constexpr float kLoseTitleHoldSeconds = 0.3f;
    static constexpr float kLoseDropScale = 1.8f;
    static constexpr float kLoseDropSeconds = 0.2f;
    static constexpr float kLoseUndershootScale = 0.92f;
    static constexpr float kLoseUndershootSeconds = 0.1f;
    static constexpr float kLoseSettleSeconds = 0.12f;
    static constexpr engine::Color32 kLoseButtonColor{240, 146, 40, 255};

    // Win confetti: two cannons at the bottom corners of a canvas this far in front of the
    // camera, shooting up and inwards; world units from here on.
    static constexpr float kConfettiPlaneDistance = 4.0f;
    static constexpr float kConfettiCornerInset = 40; // reference pixels
    static constexpr float kConfettiMouthRadius = 20; // reference pixels
    static constexpr float kConfettiUpTilt = 62.0f;   // degrees above the horizontal
    static constexpr float kConfettiConeAngle = 16.0f;
    static constexpr int kConfettiBurst = 60;
    static constexpr int kConfettiSecondBurst = 36;
    static constexpr float kConfettiSecondBurstTime = 0.35f;
    static constexpr float kConfettiSpeedMin = 6.0f, kConfettiSpeedMax = 8.5f;
    static constexpr float kConfettiSizeMin = 0.07f, kConfettiSizeMax = 0.14f;
    static constexpr float kConfettiLifeMin = 2.0f, kConfettiLifeMax = 2.8f;
    static constexpr float kConfettiGravity = 0.9f;
};

} // namespace convoy::content
