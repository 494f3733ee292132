#pragma once
// Every number of the debug menu's look, in one place. Sizes in reference pixels of the
// 1080x1920 portrait layout.
#include "engine/core/Color32.h"
#include "engine/core/Vector2.h"

namespace convoy::content {

struct DebugMenuTuning {
    // --- Canvas ---
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    // Above every screen and the fade: a tester must reach it at any time.
    static constexpr int kSortingOrder = 1000;
    // The panel behind the open menu; it swallows touches while open.
    static constexpr engine::Color32 kBackgroundColor{6, 8, 16, 200};

    // --- Layout ---
    // Where the menu starts: the top-left corner of the safe area, this far in.
    static constexpr engine::Vector2 kMargin{24, 24};
    static constexpr float kMenuWidth = 1032;
    static constexpr float kMenuHeight = 1400;
    static constexpr float kSpacing = 16;
    static constexpr float kRowHeight = 96;
    // An added space: a gap this wide in a row, this tall in a column.
    static constexpr float kSpaceSize = 24;
    static constexpr engine::Vector2 kGridCellSize{320, 96};
    static constexpr int kGridColumns = 3;

    // --- Text ---
    static constexpr int kFontSize = 40;
    static constexpr engine::Color32 kTextColor{240, 242, 248, 255};
    static constexpr engine::Color32 kPlaceholderColor{240, 242, 248, 110};

    // --- Buttons ---
    static constexpr float kButtonMinWidth = 150;
    static constexpr int kButtonPadding = 28;
    static constexpr engine::Color32 kButtonColor{58, 72, 112, 235};

    // --- Toggles ---
    static constexpr float kToggleBoxSize = 72;
    static constexpr float kToggleCheckInset = 16;
    static constexpr engine::Color32 kToggleOffColor{92, 98, 116, 255};
    static constexpr engine::Color32 kToggleOnColor{72, 196, 110, 255};
    static constexpr engine::Color32 kToggleCheckColor{255, 255, 255, 255};

    // --- Sliders ---
    // Where an int slider starts before its first Init: the smallest value the menu's int
    // sliders (stage, tank kind) take.
    static constexpr float kIntSliderStartValue = 1;
    static constexpr float kSliderLabelWidth = 330;
    static constexpr float kSliderTrackWidth = 330;
    static constexpr float kSliderTrackHeight = 28;
    static constexpr float kSliderHandleWidth = 44;
    static constexpr float kSliderInputWidth = 150;
    static constexpr int kSliderInputCharacters = 8;
    static constexpr engine::Color32 kSliderTrackColor{40, 44, 60, 255};
    static constexpr engine::Color32 kSliderFillColor{96, 150, 255, 255};
    static constexpr engine::Color32 kSliderHandleColor{236, 240, 250, 255};
    static constexpr engine::Color32 kInputColor{24, 28, 42, 255};
};

} // namespace convoy::content
