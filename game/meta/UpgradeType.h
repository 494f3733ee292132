#pragma once
// The upgrades the shop sells, by the names the wallet file and the upgrade table use.
#include <array>
#include <cstddef>
#include <string_view>

namespace convoy {

enum class UpgradeType : int {
    StartTanks = 0, // live tanks the squad starts a level with, beyond the first
    FireRate = 1,   // seconds off the starting fire interval
    FireRange = 2,  // units added to the starting fire range
    Max = 3,        // the count; not an upgrade
};

inline constexpr std::size_t UPGRADE_COUNT = static_cast<std::size_t>(UpgradeType::Max);
inline constexpr std::array<std::string_view, UPGRADE_COUNT> UPGRADE_NAMES = {"start_tanks", "fire_rate",
                                                                              "fire_range"};
inline constexpr std::array<UpgradeType, UPGRADE_COUNT> ALL_UPGRADES = {
    UpgradeType::StartTanks, UpgradeType::FireRate, UpgradeType::FireRange};

inline std::size_t UpgradeIndex(UpgradeType type) {
    return static_cast<std::size_t>(type);
}
inline std::string_view UpgradeName(UpgradeType type) {
    return UPGRADE_NAMES[UpgradeIndex(type)];
}

// False (and `type` untouched) for a name that is no upgrade.
inline bool TryParseUpgradeName(std::string_view name, UpgradeType& type) {
    for (std::size_t i = 0; i < UPGRADE_COUNT; ++i)
        if (UPGRADE_NAMES[i] == name) {
            type = ALL_UPGRADES[i];
            return true;
        }
    return false;
}

// Upgrade levels, indexed by UpgradeIndex.
using UpgradeLevels = std::array<int, UPGRADE_COUNT>;

} // namespace convoy
