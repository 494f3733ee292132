#pragma once
// Finds the pairs of boxes that overlap, in time near-linear in the number of boxes.
//
// Sort and sweep: boxes are ordered by their low end along one axis (the one along which the
// crowd spreads most, usually the road's length) and swept in that order, each meeting only
// the boxes whose span on that axis is still open. The order is kept from one step to the
// next: each box is written straight into the slot it held last time, so a world that moves
// a little re-sorts in linear time, and when too much moved (a pool respawning everything)
// it falls back to a full sort. A long road piece stays open while the sweep passes along it
// and costs each box one extra test, not a scan. Buffers are kept between steps, so a steady
// world allocates nothing.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Mathf.h"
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

    // One step: Begin with the number of boxes, Set each box 0..count-1 that is new or changed
    // since the last step (a box left unset keeps last step's bounds and kind; one new and
    // unset is left out), then Sweep, which clears `out` and appends every overlapping pair
    // (touching counts) once. Boxes must be finite. `fresh` says the number now stands for another thing than
    // last step (one left and the last took its number, or it is new): its old place in the order says
    // nothing, so it is sorted in apart instead of dragged through the order.
    void Begin(std::size_t count);
    // `layer` (0..31) picks the row of Sweep's layer table the box is paired by.
    void Set(std::int32_t box, const Aabb& bounds, Kind kind, bool fresh = false, std::uint8_t layer = 0) {
        Item& item = m_Sorted[static_cast<std::size_t>(m_Slot[static_cast<std::size_t>(box)])];
        if (item.kind != Skip) Changed(item.key);
        item = {bounds, kind == Skip ? Mathf::Infinity : bounds.min[m_Axis], box, kind, fresh, layer};
        if (kind != Skip) {
            Changed(item.key);
            m_ChangedReach = std::max(m_ChangedReach, bounds.max[m_Axis]);
        }
        m_AnyFresh = m_AnyFresh || fresh;
    }
    // With `layerMeets` (32 rows, bit j of row i: layers i and j may meet), pairs of layers that
    // never meet are left out; the pairs kept come in the same order as without it.
    void Sweep(std::vector<ProxyPair>& out, const std::uint32_t* layerMeets = nullptr);
    // How many boxes the last sweep went through; the rest lay beyond its reach, unchanged.
    std::size_t swept() const { return m_Swept; }

    // The same in one call.
    void FindPairs(const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& kinds,
                   std::vector<ProxyPair>& out);

private:
    struct Item {
        Aabb box;
        float key; // low end on the sweep axis; skipped boxes sort last
        std::int32_t proxy;
        std::uint8_t kind;
        bool fresh;
        std::uint8_t layer;
    };
    int ChooseAxis() const;
    void Changed(float key) { m_ChangedUpTo = std::max(m_ChangedUpTo, key); }

    std::vector<std::int32_t> m_Order; // boxes by low end on the sweep axis, from the last step
    std::vector<std::int32_t> m_Slot;  // where each box sat in that order
    std::vector<Item> m_Sorted;
    std::vector<Item> m_Fresh;
    bool m_AnyFresh = false;
    // A box as the sweep tests it: its high end on the sweep axis, its span on the others, and
    // its number with its layer in the top bits. Kept at 24 bytes: a world of many standing
    // boxes walks long open lists, and a wider span made those walks a sixth slower.
    static constexpr int kLayerShift = 27; // room for 2^27 boxes
    struct Span {
        float high, lowU, highU, lowV, highV;
        std::uint32_t boxAndLayer;
        std::int32_t proxy() const {
            return static_cast<std::int32_t>(boxAndLayer & ((1u << kLayerShift) - 1));
        }
        std::uint32_t layer() const { return boxAndLayer >> kLayerShift; }
    };
    std::vector<Span> m_OpenStatic, m_OpenMoving; // statics never meet each other
    int m_Axis = 2;
    // Boxes far along the axis that met nothing last step meet nothing now while none of them
    // changed and no changed box reaches them (an unchanged one that does met them last step
    // too, and found nothing): the sweep stops short of them. The highest low end of a box set,
    // dropped or moved this step (either end of its move), the highest high end of a box set,
    // and the highest low end at which last step's sweep found a pair.
    float m_ChangedUpTo = Mathf::Infinity;
    float m_ChangedReach = Mathf::Infinity;
    float m_PairsUpTo = Mathf::Infinity;
    bool m_LayeredLast = false;
    std::size_t m_Swept = 0;
    std::uint32_t m_LayersLast[32] = {};
};

} // namespace engine
