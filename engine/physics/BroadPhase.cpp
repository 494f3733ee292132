#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/Mathf.h"

namespace engine {

void BroadPhase::Begin(std::size_t count) {
    // Boxes are always 0..count-1: dropping the ones past the end and appending the new ones
    // keeps last step's order a permutation, and keeps every remaining box where it was, so a
    // box nobody sets this step stands as it was.
    const auto n = static_cast<std::int32_t>(count);
    if (m_Order.size() > count) {
        std::erase_if(m_Order, [n](std::int32_t p) { return p >= n; });
        std::erase_if(m_Sorted, [this, n](const Item& item) {
            if (item.proxy < n) return false;
            if (item.kind != Skip) Changed(item.key);
            return true;
        });
    }
    for (auto p = static_cast<std::int32_t>(m_Order.size()); p < n; ++p) {
        m_Order.push_back(p);
        m_Sorted.push_back({{}, Mathf::Infinity, p, Skip, false, 0});
    }
    m_Slot.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_Slot[static_cast<std::size_t>(m_Order[i])] = static_cast<std::int32_t>(i);
}

// The axis along which box centres spread most, from a sample of at most ~256 boxes.
int BroadPhase::ChooseAxis() const {
    const std::size_t stride = m_Sorted.size() / 256 + 1;
    float sum[3] = {}, sumSq[3] = {}, origin[3] = {};
    int count = 0;
    for (std::size_t i = 0; i < m_Sorted.size(); i += stride) {
        const Item& item = m_Sorted[i];
        if (item.kind == Skip) continue;
        for (int k = 0; k < 3; ++k) {
            const float c = 0.5f * (item.box.min[k] + item.box.max[k]);
            if (count == 0) origin[k] = c; // measured from the first, so far-off worlds keep precision
            sum[k] += c - origin[k];
            sumSq[k] += (c - origin[k]) * (c - origin[k]);
        }
        ++count;
    }
    if (count == 0) return m_Axis;
    float spread[3];
    for (int k = 0; k < 3; ++k) {
        const float mean = sum[k] / static_cast<float>(count);
        spread[k] = sumSq[k] / static_cast<float>(count) - mean * mean;
    }
    // Some hysteresis keeps the axis, and with it the order, steady.
    int best = m_Axis;
    for (int k = 0; k < 3; ++k)
        if (spread[k] > spread[best] * 1.5f) best = k;
    return best;
}

void BroadPhase::Sweep(std::vector<ProxyPair>& out, const std::uint32_t* layerMeets) {
    out.clear();
    const int axis = ChooseAxis();
    bool sortAll = false;
    // Whether boxes beyond a low end `quietFrom` may be left out (see m_ChangedUpTo).
    float quietFrom = std::max(m_ChangedUpTo, m_PairsUpTo);
    const bool layered = layerMeets != nullptr;
    if (layered != m_LayeredLast ||
        (layered && !std::equal(layerMeets, layerMeets + 32, std::begin(m_LayersLast))))
        quietFrom = Mathf::Infinity;
    m_LayeredLast = layered;
    if (layered) std::copy(layerMeets, layerMeets + 32, std::begin(m_LayersLast));
    const float changedReach = m_ChangedReach;
    m_ChangedUpTo = -Mathf::Infinity;
    m_ChangedReach = -Mathf::Infinity;
    if (axis != m_Axis) {
        quietFrom = Mathf::Infinity;
        m_Axis = axis;
        for (Item& item : m_Sorted)
            item.key = item.kind == Skip ? Mathf::Infinity : item.box.min[axis];
        sortAll = true;
    }
    // Fresh boxes leave the order, are sorted on their own and merged back in at the end.
    m_Fresh.clear();
    if (m_AnyFresh && !sortAll) {
        std::size_t kept = 0;
        while (kept < m_Sorted.size() && !m_Sorted[kept].fresh) // those before the first stay put
            ++kept;
        for (std::size_t i = kept; i < m_Sorted.size(); ++i) {
            if (m_Sorted[i].fresh)
                m_Fresh.push_back(m_Sorted[i]);
            else
                m_Sorted[kept++] = m_Sorted[i];
        }
        m_Sorted.resize(kept);
    }
    m_AnyFresh = false;
    // Insertion sort: linear when little moved; give up and sort outright when a lot did.
    const std::size_t budget = 8 * m_Sorted.size() + 64;
    std::size_t moves = 0;
    for (std::size_t i = 1; i < m_Sorted.size() && !sortAll; ++i) {
        if (!(m_Sorted[i - 1].key > m_Sorted[i].key)) continue;
        const Item item = m_Sorted[i];
        std::size_t j = i;
        while (j > 0 && m_Sorted[j - 1].key > item.key) {
            m_Sorted[j] = m_Sorted[j - 1];
            --j;
        }
        m_Sorted[j] = item;
        moves += i - j;
        sortAll = moves > budget;
    }
    const auto byKey = [](const Item& a, const Item& b) { return a.key < b.key; };
    if (sortAll) std::sort(m_Sorted.begin(), m_Sorted.end(), byKey);
    if (!m_Fresh.empty()) {
        std::sort(m_Fresh.begin(), m_Fresh.end(), byKey);
        // Merge from the back, into the room the fresh boxes left.
        std::size_t i = m_Sorted.size(), j = m_Fresh.size();
        m_Sorted.resize(i + j);
        for (std::size_t at = i + j; j > 0;) {
            if (i > 0 && m_Sorted[i - 1].key > m_Fresh[j - 1].key)
                m_Sorted[--at] = m_Sorted[--i];
            else
                m_Sorted[--at] = m_Fresh[--j];
        }
    }
    std::size_t live = 0;
    for (std::size_t i = 0; i < m_Sorted.size(); ++i) {
        m_Sorted[i].fresh = false; // in place now; a box left unset next step stays there
        m_Order[i] = m_Sorted[i].proxy;
        if (m_Sorted[i].kind != Skip) live = i + 1;
    }

    // Each box meets the open ones still reaching it, then opens itself. The open lists hold
    // what the test needs by value, so the sweep walks them without reaching into the items.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    m_OpenStatic.clear();
    m_OpenMoving.clear();
    // Walked apart with and without a layer table, so that a world without one pays nothing.
    auto meetOpen = [&](const Span& span, std::uint32_t meets, float low, std::vector<Span>& open,
                        auto layered) {
        for (std::size_t j = 0; j < open.size();) {
            const Span& other = open[j];
            if (other.high < low) { // closed for good: every later box starts higher
                open[j] = open.back();
                open.pop_back();
                continue;
            }
            ++j;
            // Layers first: boxes of a layer that never meets this one (bullets among their own
            // kind, most of what is open in a firing band) go by a branch that always goes the
            // same way, and never reach the overlap test.
            if constexpr (decltype(layered)::value)
                if (((meets >> other.layer()) & 1u) == 0) continue;
            // One branch instead of four: whether two boxes overlap is a coin toss to the CPU.
            const bool apart = (other.lowU > span.highU) | (other.highU < span.lowU) |
                               (other.lowV > span.highV) | (other.highV < span.lowV);
            if (apart) continue;
            const std::int32_t a = span.proxy(), b = other.proxy();
            out.push_back(a < b ? ProxyPair{a, b} : ProxyPair{b, a});
        }
    };
    // Every box from the first past `quietFrom` on is left out when no changed box reaches it.
    std::size_t quiet = live;
    if (quietFrom < Mathf::Infinity)
        quiet = static_cast<std::size_t>(
            std::upper_bound(m_Sorted.begin(), m_Sorted.begin() + static_cast<std::ptrdiff_t>(live),
                             quietFrom, [](float key, const Item& item) { return key < item.key; }) -
            m_Sorted.begin());
    m_PairsUpTo = -Mathf::Infinity;
    m_Swept = live;
    auto sweep = [&](auto layered) {
        for (std::size_t i = 0; i < live; ++i) {
            const Item& item = m_Sorted[i];
            if (i == quiet && changedReach < item.key) {
                m_Swept = i;
                break;
            }
            const std::size_t before = out.size();
            const std::uint32_t layer = item.layer & 31u;
            const Span span{
                item.box.max[axis], item.box.min[u],
                item.box.max[u],    item.box.min[v],
                item.box.max[v],    static_cast<std::uint32_t>(item.proxy) | layer << kLayerShift};
            const std::uint32_t meets = layered ? layerMeets[layer] : ~0u;
            meetOpen(span, meets, item.key, m_OpenMoving, layered);
            if (item.kind == Static) {
                m_OpenStatic.push_back(span);
            } else {
                meetOpen(span, meets, item.key, m_OpenStatic, layered);
                m_OpenMoving.push_back(span);
            }
            if (out.size() != before) m_PairsUpTo = item.key;
        }
    };
    if (layerMeets)
        sweep(std::true_type{});
    else
        sweep(std::false_type{});
}

void BroadPhase::FindPairs(const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& kinds,
                           std::vector<ProxyPair>& out) {
    Begin(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        Set(static_cast<std::int32_t>(i), boxes[i], static_cast<Kind>(kinds[i]));
    Sweep(out);
}

} // namespace engine
