#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// Cells run from 2^kMinExp to 2^kMaxExp world units; one level per power of two.
constexpr int kMinExp = -6;
constexpr int kMaxExp = 24;
constexpr int kLevels = kMaxExp - kMinExp + 1;
constexpr std::int32_t kOversize = 1000;
// A level's cells are 2^kCellShift times the next power of two above the box's largest side.
constexpr int kCellShift = 1;

const std::array<float, kLevels> kInvCellSize = [] {
    std::array<float, kLevels> inv{};
    for (int level = 0; level < kLevels; ++level) inv[level] = std::ldexp(1.0f, -(level + kMinExp));
    return inv;
}();
float InvCellSize(int level) { return kInvCellSize[static_cast<std::size_t>(level)]; }

std::int32_t CellOf(float v, float inv) {
    // Far-away boxes share the edge cells rather than overflow.
    const float c = std::floor(v * inv);
    return static_cast<std::int32_t>(std::clamp(c, -1.0e9f, 1.0e9f));
}

int LevelFor(const Aabb& box) {
    const Vector3 size = box.max - box.min;
    const float largest = std::max({size.x, size.y, size.z});
    if (!(largest > 0)) return 0;
    int exp = 0;
    std::frexp(largest, &exp); // largest < 2^exp
    const int level = exp + kCellShift - kMinExp;
    if (level < 0) return 0;
    if (level >= kLevels) return kOversize;
    return level;
}

bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
           a.min.z <= b.max.z && a.max.z >= b.min.z;
}

// The pair belongs to the cell holding the lowest corner of the two boxes' intersection.
bool OwnsPair(const Aabb& a, const Aabb& b, float inv, std::int32_t x, std::int32_t y, std::int32_t z) {
    return CellOf(std::max(a.min.x, b.min.x), inv) == x && CellOf(std::max(a.min.y, b.min.y), inv) == y &&
           CellOf(std::max(a.min.z, b.min.z), inv) == z;
}

} // namespace

std::uint32_t BroadPhase::Bucket(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t z) const {
    std::uint64_t h = static_cast<std::uint32_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= (static_cast<std::uint32_t>(y) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2)) * 0xBF58476D1CE4E5B9ull;
    h ^= (static_cast<std::uint32_t>(z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2)) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(level) << 7;
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h) & m_Mask;
}

void BroadPhase::FindPairs(const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& kinds,
                           std::vector<ProxyPair>& out) {
    out.clear();
    const std::size_t n = boxes.size();
    m_Placements.resize(n);
    m_Oversize.clear();
    std::size_t entryCount = 0;
    std::uint64_t occupied = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Placement& p = m_Placements[i];
        if (kinds[i] == Skip) {
            p.level = -1;
            continue;
        }
        p.level = LevelFor(boxes[i]);
        if (p.level == kOversize) {
            m_Oversize.push_back(static_cast<std::int32_t>(i));
            continue;
        }
        const float inv = InvCellSize(p.level);
        std::size_t cells = 1;
        for (int k = 0; k < 3; ++k) {
            p.lo[k] = CellOf(boxes[i].min[k], inv);
            p.hi[k] = CellOf(boxes[i].max[k], inv);
            cells *= static_cast<std::size_t>(p.hi[k] - p.lo[k] + 1);
        }
        entryCount += cells;
        occupied |= 1ull << p.level;
    }

    // Counting sort of the entries by bucket.
    const std::uint32_t buckets = std::bit_ceil(static_cast<std::uint32_t>(std::max<std::size_t>(16, entryCount * 2)));
    m_Mask = buckets - 1;
    m_Start.assign(buckets + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Placement& p = m_Placements[i];
        if (p.level < 0 || p.level == kOversize) continue;
        for (std::int32_t z = p.lo[2]; z <= p.hi[2]; ++z)
            for (std::int32_t y = p.lo[1]; y <= p.hi[1]; ++y)
                for (std::int32_t x = p.lo[0]; x <= p.hi[0]; ++x) ++m_Start[Bucket(p.level, x, y, z) + 1];
    }
    for (std::uint32_t b = 0; b < buckets; ++b) m_Start[b + 1] += m_Start[b];
    m_Fill.assign(m_Start.begin(), m_Start.end() - 1);
    m_Entries.resize(entryCount);
    for (std::size_t i = 0; i < n; ++i) {
        const Placement& p = m_Placements[i];
        if (p.level < 0 || p.level == kOversize) continue;
        for (std::int32_t z = p.lo[2]; z <= p.hi[2]; ++z)
            for (std::int32_t y = p.lo[1]; y <= p.hi[1]; ++y)
                for (std::int32_t x = p.lo[0]; x <= p.hi[0]; ++x)
                    m_Entries[m_Fill[Bucket(p.level, x, y, z)]++] = {x, y, z, p.level, static_cast<std::int32_t>(i)};
    }

    auto consider = [&](std::int32_t a, std::int32_t b) {
        if (kinds[a] == Static && kinds[b] == Static) return false;
        return Overlaps(boxes[a], boxes[b]);
    };
    auto emit = [&](std::int32_t a, std::int32_t b) { out.push_back(a < b ? ProxyPair{a, b} : ProxyPair{b, a}); };

    // Same level: boxes listed in the same cell.
    for (std::uint32_t bucket = 0; bucket < buckets; ++bucket) {
        const std::uint32_t begin = m_Start[bucket], end = m_Start[bucket + 1];
        for (std::uint32_t i = begin; i + 1 < end; ++i) {
            const Entry& ei = m_Entries[i];
            const float inv = InvCellSize(ei.level);
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const Entry& ej = m_Entries[j];
                if (ej.x != ei.x || ej.y != ei.y || ej.z != ei.z || ej.level != ei.level) continue;
                if (!consider(ei.proxy, ej.proxy)) continue;
                if (!OwnsPair(boxes[ei.proxy], boxes[ej.proxy], inv, ei.x, ei.y, ei.z)) continue;
                emit(ei.proxy, ej.proxy);
            }
        }
    }

    // Coarser levels: each box looks up the cells it covers there.
    for (std::size_t i = 0; i < n; ++i) {
        const Placement& p = m_Placements[i];
        if (p.level < 0 || p.level == kOversize) continue;
        std::uint64_t coarser = occupied & ~((2ull << p.level) - 1);
        while (coarser) {
            const int level = std::countr_zero(coarser);
            coarser &= coarser - 1;
            const float inv = InvCellSize(level);
            const Aabb& box = boxes[i];
            std::int32_t lo[3], hi[3];
            for (int k = 0; k < 3; ++k) {
                lo[k] = CellOf(box.min[k], inv);
                hi[k] = CellOf(box.max[k], inv);
            }
            for (std::int32_t z = lo[2]; z <= hi[2]; ++z)
                for (std::int32_t y = lo[1]; y <= hi[1]; ++y)
                    for (std::int32_t x = lo[0]; x <= hi[0]; ++x) {
                        const std::uint32_t bucket = Bucket(level, x, y, z);
                        for (std::uint32_t e = m_Start[bucket]; e < m_Start[bucket + 1]; ++e) {
                            const Entry& en = m_Entries[e];
                            if (en.x != x || en.y != y || en.z != z || en.level != level) continue;
                            const auto j = static_cast<std::int32_t>(i);
                            if (!consider(j, en.proxy)) continue;
                            if (!OwnsPair(box, boxes[en.proxy], inv, x, y, z)) continue;
                            emit(j, en.proxy);
                        }
                    }
        }
    }

    // Anything too large for the grid meets everything directly; there should hardly be any.
    for (std::size_t k = 0; k < m_Oversize.size(); ++k) {
        const std::int32_t o = m_Oversize[k];
        for (std::size_t j = 0; j < n; ++j) {
            const auto jj = static_cast<std::int32_t>(j);
            if (jj == o || m_Placements[j].level < 0) continue;
            if (m_Placements[j].level == kOversize && jj < o) continue; // that pair was seen from jj
            if (consider(o, jj)) emit(o, jj);
        }
    }
}

} // namespace engine
