/*
 * Pairs a default colour with an ordered list of steps, both fixed at construction and read
 * through const accessors.
 */
#pragma once
// A colour sequence asset: the colour shown on reset and the steps played in order.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Color32.h"
#include "game/ui/ColorInfo.h"

namespace convoy {

class ColorChangerSettingAsset {
public:
    ColorChangerSettingAsset() = default;
    ColorChangerSettingAsset(engine::Color32 defaultColor, std::vector<ColorInfo> colorInfoList)
        : _defaultColor(defaultColor), _colorInfoList(std::move(colorInfoList)) {}

    engine::Color32 DefaultColor() const { return _defaultColor; }
    // Returned by reference, so it must not be kept longer than the asset.
    const std::vector<ColorInfo>& ColorInfoList() const { return _colorInfoList; }
    int Length() const { return static_cast<int>(_colorInfoList.size()); }
    // No bounds check: index must lie between 0 and Length() - 1, so an empty list has no valid
    // index.
    const ColorInfo& operator[](int index) const { return _colorInfoList[static_cast<std::size_t>(index)]; }

private:
    engine::Color32 _defaultColor{255, 255, 255, 255};
    std::vector<ColorInfo> _colorInfoList;
};

} // namespace convoy
