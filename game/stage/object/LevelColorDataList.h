#pragma once
// Data asset: colour bands by level. Each entry's colour applies from its minimum level; a
// level between two entries gets the colour in between.
#include <vector>

#include "engine/core/Color32.h"

namespace convoy {

class LevelColorDataList {
public:
    class ColorLevelData {
    public:
        ColorLevelData() = default;
        ColorLevelData(int minLevel, engine::Color32 color) : m_MinLevel(minLevel), m_Color(color) {}
        int MinLevel() const { return m_MinLevel; }
        engine::Color32 Color() const { return m_Color; }

    private:
        int m_MinLevel = 0;
        engine::Color32 m_Color;
    };

    LevelColorDataList() = default;
    explicit LevelColorDataList(std::vector<ColorLevelData> list) : m_ColorLevelDataList(std::move(list)) {}

    const std::vector<ColorLevelData>& ColorLevelDataList() const { return m_ColorLevelDataList; }

    // False only without entries. A level below every entry gives (0, 0, 0, 0) and true.
    // Channels between two entries are truncated, not rounded.
    bool TryGetColor(int level, engine::Color32& color) const;

private:
    std::vector<ColorLevelData> m_ColorLevelDataList;
};

} // namespace convoy
