/*
 * Holds coins, upgrade levels and the best multiplier as plain counts and converts them to and
 * from JSON. FromJson passes each number through ReadCount, which brings it into 0 to the int
 * range, and the mutators keep money and levels from going negative after that. The upper limits
 * of the levels are not known here, so a caller applies them with ClampLevels once it has the
 * maxima. ToJson writes the same members that FromJson looks up.
 */
#include "game/meta/Wallet.h"

#include <cmath>
#include <limits>

#include "engine/io/Json.h"

namespace convoy {

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// A JSON number as a count from 0 to the int range: fractions are cut, the rest clamped.
// False when the value is no number at all.
bool ReadCount(const engine::JsonValue& value, const std::string& what, int& out,
               std::vector<std::string>& warnings) {
    if (!value.is_number()) return false;
    if (value.is_number_unsigned()) {
        // Compared as unsigned 64-bit, so a value too large even for a signed 64-bit integer is
        // clamped to kIntMax instead of wrapping to a negative.
        const auto v = value.get<std::uint64_t>();
        out = v > static_cast<std::uint64_t>(kIntMax) ? kIntMax : static_cast<int>(v);
        if (v > static_cast<std::uint64_t>(kIntMax))
            warnings.push_back(what + " " + value.dump() + " is above the int range; kept " +
                               std::to_string(out));
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < 0) {
            warnings.push_back(what + " " + value.dump() + " is negative; kept 0");
            out = 0;
        } else if (v > kIntMax) {
            warnings.push_back(what + " " + value.dump() + " is above the int range; kept " +
                               std::to_string(kIntMax));
            out = kIntMax;
        } else {
            out = static_cast<int>(v);
        }
        return true;
    }
    const double v = value.get<double>();
    // Infinity and NaN have no count to clamp to, so they are refused and `out` stays untouched.
    if (!std::isfinite(v)) return false;
    if (v < 0) {
        out = 0;
    } else if (v >= static_cast<double>(kIntMax)) {
        // The range is tested before the cast because converting a double outside the int range is
        // undefined. In range, 2.7 becomes 2; below zero, -0.5 has already become 0.
        out = kIntMax;
    } else {
        out = static_cast<int>(std::floor(v));
    }
    warnings.push_back(what + " " + value.dump() + " is not a whole number from 0; kept " +
                       std::to_string(out));
    return true;
}

} // namespace

void Wallet::Earn(int amount) {
    if (amount <= 0) return;
    // Compares against the room left, since the sum itself could overflow. With 2147483640 held
    // there is room for 7, so earning 10 stops at 2147483647.
    m_Money = amount > kIntMax - m_Money ? kIntMax : m_Money + amount;
}

bool Wallet::TrySpend(int price) {
    // A negative price is refused because subtracting it would add money. A price equal to the
    // whole balance is accepted and leaves 0.
    if (price < 0 || price > m_Money) return false;
    m_Money -= price;
    return true;
}

void Wallet::SetLevel(UpgradeType type, int level) {
    // Max is the count, so its index would lie one past the end of m_Levels.
    if (type == UpgradeType::Max) return;
    m_Levels[UpgradeIndex(type)] = level < 0 ? 0 : level;
}

void Wallet::ReachBonus(int multiplier) {
    if (multiplier > m_BestBonus) m_BestBonus = multiplier;
}

void Wallet::ClampLevels(const UpgradeLevels& maxLevels, std::vector<std::string>& warnings) {
    for (UpgradeType type : ALL_UPGRADES) {
        int& level = m_Levels[UpgradeIndex(type)];
        // A negative maximum counts as 0, which keeps the levels from being lowered below zero.
        const int max = maxLevels[UpgradeIndex(type)] < 0 ? 0 : maxLevels[UpgradeIndex(type)];
        if (level <= max) continue;
        warnings.push_back("upgrade '" + std::string(UpgradeName(type)) + "' level " + std::to_string(level) +
                           " is above its maximum; kept " + std::to_string(max));
        level = max;
    }
}

bool Wallet::FromJson(std::string_view text, Wallet& out, std::vector<std::string>& warnings,
                      std::string& error) {
    engine::JsonValue doc;
    if (!engine::Json::Parse(text, doc, &error)) return false;
    if (!doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Everything is read into locals first, so a failure halfway leaves both `out` and `warnings`
    // as they were.
    Wallet read;
    std::vector<std::string> notes;
    // An explicit null is treated like a missing member and keeps the default.
    if (const auto it = doc.find("money"); it != doc.end() && !it->is_null()) {
        if (!ReadCount(*it, "money", read.m_Money, notes)) {
            error = "money: expected a number, got " + it->dump();
            return false;
        }
    }
    if (const auto it = doc.find("upgrades"); it != doc.end() && !it->is_null()) {
        if (!it->is_object()) {
            error = "upgrades: expected an object, got " + it->dump();
            return false;
        }
        for (const auto& [name, value] : it->items()) {
            UpgradeType type{};
            if (!TryParseUpgradeName(name, type)) {
                // A name this build does not know costs only that entry, whatever its value; a
                // known name with a value that is no number fails the whole document below.
                notes.push_back("unknown upgrade '" + name + "' dropped");
                continue;
            }
            int level = 0;
            if (!ReadCount(value, "upgrade '" + name + "' level", level, notes)) {
                error = "upgrades." + name + ": expected a number, got " + value.dump();
                return false;
            }
            read.m_Levels[UpgradeIndex(type)] = level;
        }
    }
    if (const auto it = doc.find("best_bonus"); it != doc.end() && !it->is_null()) {
        if (!ReadCount(*it, "best_bonus", read.m_BestBonus, notes)) {
            error = "best_bonus: expected a number, got " + it->dump();
            return false;
        }
    }
    out = read;
    warnings.insert(warnings.end(), notes.begin(), notes.end());
    return true;
}

std::string Wallet::ToJson() const {
    engine::JsonValue doc = engine::JsonValue::object();
    doc["money"] = m_Money;
    engine::JsonValue upgrades = engine::JsonValue::object();
    // Every upgrade is written, even at level 0.
    for (UpgradeType type : ALL_UPGRADES)
        upgrades[std::string(UpgradeName(type))] = m_Levels[UpgradeIndex(type)];
    doc["upgrades"] = std::move(upgrades);
    doc["best_bonus"] = m_BestBonus;
    std::string text;
    engine::Json::Dump(doc, text); // two levels deep: never refused
    return text;
}

} // namespace convoy
