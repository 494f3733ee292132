#pragma once
// Results of a pure function for recently seen inputs, keyed by the inputs' bits. A motion
// copied onto many objects (every drum's riders sway alike) runs in step on all of them, so the
// same inputs come up many times a frame, and a kept result is the very value a fresh call gives.
#include <array>
#include <cstddef>
#include <cstdint>

namespace convoy {

template <std::size_t Words, class Result> class RecentResults {
public:
    using Key = std::array<std::uint32_t, Words>;

    template <class Compute> Result Get(const Key& key, Compute compute) {
        std::uint32_t hash = 0;
        for (std::uint32_t word : key)
            hash = (hash ^ word) * 0x9E3779B1u;
        Entry& entry = m_Entries[hash >> (32 - kSlotBits)];
        if (!entry.known || entry.key != key) {
            entry.key = key;
            entry.result = compute();
            entry.known = true;
        }
        return entry.result;
    }

private:
    static constexpr int kSlotBits = 6;
    struct Entry {
        Key key{};
        Result result{};
        bool known = false;
    };
    std::array<Entry, std::size_t{1} << kSlotBits> m_Entries{};
};

} // namespace convoy
