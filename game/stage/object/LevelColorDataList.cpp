/*
 * Turns a level into a colour by finding its two neighbouring bands and blending each channel,
 * alpha included.
 */
#include "game/stage/object/LevelColorDataList.h"

#include <cstdint>

#include "game/stage/object/LevelBandLookup.h"

namespace convoy {

namespace {
std::uint8_t Channel(std::uint8_t from, std::uint8_t to, float t) {
    // The bytes promote to int, so a falling channel gives a negative difference instead of
    // wrapping: 200 to 101 at t 0.5 is 150.5, stored as 150.
    return static_cast<std::uint8_t>(static_cast<int>(from + (to - from) * t));
}
} // namespace

bool LevelColorDataList::TryGetColor(int level, engine::Color32& color) const {
    color = engine::Color32(0, 0, 0, 0);
    const LevelBand band = FindLevelBand(m_ColorLevelDataList, level);
    if (band.result == LevelBand::Result::Empty) return false;
    if (band.result == LevelBand::Result::BelowAll) return true;
    const engine::Color32 a = m_ColorLevelDataList[static_cast<std::size_t>(band.current)].Color();
    const engine::Color32 b = m_ColorLevelDataList[static_cast<std::size_t>(band.next)].Color();
    color = engine::Color32(Channel(a.r, b.r, band.t), Channel(a.g, b.g, band.t), Channel(a.b, b.b, band.t),
                            Channel(a.a, b.a, band.t));
    return true;
}

} // namespace convoy
