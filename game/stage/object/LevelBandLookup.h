#pragma once
// Shared by the level band assets: finds the two entries a level falls between.
// Entries are expected in ascending order of minimum level; the scan runs from the end, so
// of two entries with the same minimum level the later one wins.
#include <vector>

#include "engine/core/Mathf.h"

namespace convoy {

struct LevelBand {
    enum class Result { Empty, BelowAll, Found };
    Result result = Result::Empty;
    int current = 0; // index of the entry the level starts from
    int next = 0;    // index of the entry it moves towards (== current at or past the last one)
    float t = 0.0f;  // [0, 1] between the two
};

template <class Entry>
LevelBand FindLevelBand(const std::vector<Entry>& entries, int level) {
    LevelBand band;
    if (entries.empty()) return band;
    const int last = static_cast<int>(entries.size()) - 1;
    int next = last;
    for (int i = last; i >= 0; --i) {
        const Entry& cur = entries[static_cast<std::size_t>(i)];
        if (cur.MinLevel() <= level && (level < entries[static_cast<std::size_t>(next)].MinLevel() || i == last)) {
            band.result = LevelBand::Result::Found;
            band.current = i;
            band.next = next;
            const int from = cur.MinLevel();
            const int to = entries[static_cast<std::size_t>(next)].MinLevel();
            band.t = from == to ? 0.0f
                                : engine::Mathf::Clamp01(static_cast<float>(level - from) / static_cast<float>(to - from));
            return band;
        }
        next = i;
    }
    band.result = LevelBand::Result::BelowAll;
    return band;
}

} // namespace convoy
