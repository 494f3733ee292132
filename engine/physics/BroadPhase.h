#pragma once
// Finds the pairs of boxes that overlap, in time linear in the number of boxes.
//
// A hierarchical hash grid: every box goes to the level whose cells are a little larger than
// the box, so it covers at most two cells a side, and is listed in each of those cells. Boxes
// meet boxes of their own level in shared cells and look up the cells of every coarser level
// that holds anything; a long road piece sits on a coarse level and costs the small crowd one
// extra lookup each, not a scan. A pair seen in several cells is reported only from the cell
// holding the lowest corner of the two boxes' intersection. Buffers are kept between calls,
// so a steady world allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

struct Aabb {
    Vector3 min, max;
};

struct ProxyPair {
    std::int32_t a, b; // a < b
};

class BroadPhase {
public:
    // Per box: Skip leaves it out; two Static boxes are never paired.
    enum Kind : std::uint8_t { Skip = 0, Static = 1, Moving = 2 };

    // Clears `out`, then appends every overlapping pair (touching counts) once.
    void FindPairs(const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& kinds,
                   std::vector<ProxyPair>& out);

private:
    struct Placement {
        std::int32_t level; // -1: skipped, kOversize: too large for any level
        std::int32_t lo[3], hi[3];
    };
    struct Entry {
        std::int32_t x, y, z, level;
        std::int32_t proxy;
    };
    std::uint32_t Bucket(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t z) const;

    std::vector<Placement> m_Placements;
    std::vector<std::int32_t> m_Oversize;
    std::vector<std::uint32_t> m_Start; // bucket b holds entries [m_Start[b], m_Start[b + 1])
    std::vector<std::uint32_t> m_Fill;
    std::vector<Entry> m_Entries;
    std::uint32_t m_Mask = 0;
};

} // namespace engine
