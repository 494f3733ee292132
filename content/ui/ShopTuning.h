#pragma once
// Every number and text of the shop, the wallet labels and the result panels' coins, in one
// place. Reference pixels of the 1080x1920 portrait layout, y up from each anchor.
#include "engine/core/Color32.h"
#include "engine/core/Vector2.h"

namespace convoy::content {

struct ShopTuning {
    // --- Title: the wallet under the stage number ---
    static constexpr engine::Vector2 kTitleWalletPosition{0, -700}; // from the top centre
    static constexpr engine::Vector2 kTitleWalletSize{440, 112};
    static constexpr int kTitleWalletFontSize = 72;
    static constexpr float kCoinSize = 70;
    static constexpr float kPillPadding = 24;
    static constexpr engine::Color32 kCoinColor{255, 200, 40, 255};
    static constexpr engine::Color32 kPillColor{16, 20, 34, 170};
    static constexpr engine::Color32 kTextColor{255, 255, 255, 255};

    // --- Title: the cards ---
    // Portrait: a row along the bottom, below the drive hint and clear of the two points a
    // tap on the title uses (the centre, and the result button's place).
    static constexpr engine::Vector2 kCardSize{330, 300};
    static constexpr float kCardGap = 20;
    static constexpr float kRowBottom = 34;
    // Landscape (wider than kLandscapeAspect): a column at the right edge, scaled up so it
    // reads on a short screen, but never taller than kColumnShare of it.
    static constexpr float kLandscapeAspect = 1.2f;
    static constexpr float kColumnScale = 1.7f;
    static constexpr float kColumnShare = 0.8f;
    static constexpr float kColumnMargin = 40;

    static constexpr float kLevelY = 112;
    static constexpr int kLevelFontSize = 40;
    static constexpr float kEffectY = 62;
    static constexpr int kEffectFontSize = 42;
    static constexpr float kValueY = -4;
    static constexpr int kValueFontSize = 84;
    static constexpr float kPriceY = -94;
    static constexpr engine::Vector2 kPriceSize{290, 88};
    static constexpr int kPriceFontSize = 54;
    static constexpr float kPriceCoinSize = 48;
    static constexpr float kPressedScale = 0.94f;
    static constexpr float kShakeDistance = 18;
    static constexpr float kShakeSeconds = 0.3f;

    static constexpr engine::Color32 kTanksColor{30, 150, 140, 240};
    static constexpr engine::Color32 kFireRateColor{230, 110, 20, 240};
    static constexpr engine::Color32 kRangeColor{112, 78, 190, 240};
    static constexpr engine::Color32 kGreyColor{70, 74, 88, 225};
    static constexpr engine::Color32 kGreyTextColor{178, 182, 192, 255};
    static constexpr engine::Color32 kRefusedTextColor{255, 110, 96, 255};
    static constexpr engine::Color32 kPriceBackColor{0, 0, 0, 90};

    static constexpr const char* kLevelFormat = "Lv {0}";
    static constexpr const char* kPriceFormat = "{0:N0}";
    static constexpr const char* kTopLevelText = "MAX";
    static constexpr const char* kTanksEffect = "Start tanks";
    static constexpr const char* kTanksValue = "{0}";
    static constexpr const char* kFireRateEffect = "Fire every";
    static constexpr const char* kFireRateValue = "{0:F2}s";
    static constexpr const char* kRangeEffect = "Fire range";
    static constexpr const char* kRangeValue = "{0:F1}";

    // --- HUD: the wallet under the progress bar, top right ---
    static constexpr engine::Vector2 kHudWalletPosition{-44, -226}; // from the safe area's top right
    static constexpr engine::Vector2 kHudWalletSize{340, 84};
    static constexpr int kHudWalletFontSize = 50;
    static constexpr float kHudCoinSize = 46;
    static constexpr const char* kHudWalletPrefix = "Total ";

    // --- Result panels, from the centre, between the title and the button ---
    static constexpr float kRewardCountSeconds = 0.8f;
    static constexpr engine::Vector2 kRewardBackPosition{0, -55};
    static constexpr engine::Vector2 kKeptBackPosition{0, 40};
    static constexpr engine::Vector2 kKeptBackSize{780, 250};
    static constexpr engine::Vector2 kRewardBackSize{780, 330};
    static constexpr engine::Color32 kRewardBackColor{12, 16, 30, 170};
    static constexpr engine::Vector2 kEarnedPosition{0, 10};
    static constexpr engine::Vector2 kEarnedSize{900, 150};
    static constexpr int kEarnedFontSize = 124;
    static constexpr engine::Color32 kEarnedColor{255, 214, 64, 255};
    static constexpr const char* kEarnedFormat = "+{0:N0}";
    static constexpr engine::Vector2 kBonusPosition{0, -140};
    static constexpr engine::Vector2 kBonusSize{700, 110};
    static constexpr int kBonusFontSize = 80;
    static constexpr const char* kBonusFormat = "BONUS x{0}";
    static constexpr engine::Vector2 kKeptPosition{0, 108};
    static constexpr engine::Vector2 kKeptSize{800, 90};
    static constexpr int kKeptFontSize = 64;
    static constexpr const char* kKeptText = "coins kept";
    static constexpr engine::Vector2 kRewardWalletPosition{0, -290};
    static constexpr engine::Vector2 kRewardWalletSize{560, 110};
    static constexpr int kRewardWalletFontSize = 66;
    static constexpr const char* kRewardWalletFormat = "Wallet {0:N0}";
};

} // namespace convoy::content
