#pragma once
// The player's coins and bought upgrade levels, kept in wallet.json beside the save file so the
// save keeps its own format:
//   {"money":120,"upgrades":{"start_tanks":1,"fire_rate":0,"fire_range":2},"best_bonus":3}
// Missing members keep their defaults. Values out of range are clamped with a warning, never
// trusted: negative or fractional money, an unknown upgrade, a negative level or one above the
// maximum. A document of the wrong shape (not JSON, not an object, a member of the wrong type)
// does not read at all.
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/UpgradeType.h"

namespace convoy {

class Wallet {
public:
    int Money() const { return m_Money; }
    int Level(UpgradeType type) const { return m_Levels[UpgradeIndex(type)]; }
    const UpgradeLevels& Levels() const { return m_Levels; }
    // The highest level-end multiplier any clear reached (3 for "x3"); 0 before the first clear.
    int BestBonus() const { return m_BestBonus; }

    // Saturates at the int range; a negative amount adds nothing.
    void Earn(int amount);
    // Takes `price` when the wallet holds it; false (and nothing taken) otherwise.
    bool TrySpend(int price);
    void SetLevel(UpgradeType type, int level);
    // Keeps the higher of the two.
    void ReachBonus(int multiplier);

    // Lowers every level above its upgrade's maximum, with one warning each.
    void ClampLevels(const UpgradeLevels& maxLevels, std::vector<std::string>& warnings);

    // Reads the file's text into `out` (left as it was on failure). Clamped values add a line to
    // `warnings`; a failure sets `error` to why.
    static bool FromJson(std::string_view text, Wallet& out, std::vector<std::string>& warnings,
                         std::string& error);
    std::string ToJson() const;

private:
    int m_Money = 0;
    UpgradeLevels m_Levels{};
    int m_BestBonus = 0;
};

} // namespace convoy
