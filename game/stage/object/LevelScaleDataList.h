#pragma once
// Data asset: local scale bands by level, interpolated between entries like LevelColorDataList.
#include <vector>

#include "engine/core/Vector3.h"

namespace convoy {

class LevelScaleDataList {
public:
    class ScaleLevelData {
    public:
        ScaleLevelData() = default;
        ScaleLevelData(int minLevel, const engine::Vector3& scale) : m_MinLevel(minLevel), m_Scale(scale) {}
        int MinLevel() const { return m_MinLevel; }
        const engine::Vector3& Scale() const { return m_Scale; }

    private:
        int m_MinLevel = 0;
        engine::Vector3 m_Scale;
    };

    LevelScaleDataList() = default;
    explicit LevelScaleDataList(std::vector<ScaleLevelData> list) : m_ScaleLevelDataList(std::move(list)) {}

    const std::vector<ScaleLevelData>& ScaleLevelDataList() const { return m_ScaleLevelDataList; }

    // False only without entries. A level below every entry gives a zero scale and true.
    bool TryGetScale(int level, engine::Vector3& scale) const;

private:
    std::vector<ScaleLevelData> m_ScaleLevelDataList;
};

} // namespace convoy
