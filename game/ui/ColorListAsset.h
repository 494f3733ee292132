#pragma once
// A plain list of colours for content to pick from.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Color32.h"

namespace convoy {

class ColorListAsset {
public:
    ColorListAsset() = default;
    explicit ColorListAsset(std::vector<engine::Color32> colorList) : _colorList(std::move(colorList)) {}

    const std::vector<engine::Color32>& ColorList() const { return _colorList; }
    engine::Color32 operator[](int index) const { return _colorList[static_cast<std::size_t>(index)]; }

private:
    std::vector<engine::Color32> _colorList;
};

} // namespace convoy
