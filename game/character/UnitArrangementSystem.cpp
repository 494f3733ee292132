/*
 * Fills the slots of one formation with live units and measures how wide the result is. Units are
 * registered first, and their order decides which slot each one is offered. A switch then takes a
 * unit for each slot, places it by the slot plus the unit's own offset, and tracks the outermost
 * edges, from which the width follows once every slot is filled.
 */
#include "game/character/UnitArrangementSystem.h"

#include <cmath>

#include "engine/core/Quaternion.h"
#include "game/character/Unit.h"

namespace convoy {

namespace {

// The far side of a slot seen from the formation's centre (local x = 0).
float OuterEdge(float x, float width) {
    // Width 1 at x -2 gives -2.5, while at x 0 it gives +0.5.
    return x < 0.0f ? x - width * 0.5f : x + width * 0.5f;
}

} // namespace

void UnitArrangementSystem::AddUnit(Unit& unit) {
    Entry entry;
    entry.unit = &unit;
    // Unit itself is no engine object, so the cast looks at the whole object behind it; one that
    // is not an engine object gets no existence check.
    if (auto* object = dynamic_cast<engine::Object*>(&unit)) {
        entry.handle = object;
        entry.tracked = true;
    }
    m_UnitList.push_back(entry);
}

// With units A, B and C and A lost, slot 0 gets C and slot 1 keeps B.
bool UnitArrangementSystem::TryGetUnit(int index, Unit*& unit) const {
    unit = nullptr;
    if (index < 0 || m_UnitList.empty() || index >= static_cast<int>(m_UnitList.size())) return false;
    Unit* atIndex = m_UnitList[static_cast<std::size_t>(index)].Get();
    if (atIndex && atIndex->IsActive()) {
        unit = atIndex;
        return true;
    }
    // The rearmost live unit takes the slot of a lost one.
    for (std::size_t i = static_cast<std::size_t>(index); i < m_UnitList.size(); ++i) {
        Unit* candidate = m_UnitList[i].Get();
        if (candidate && candidate->IsActive()) unit = candidate;
    }
    return unit != nullptr;
}

bool UnitArrangementSystem::TryChange(int index) {
    if (index < 0 || index >= static_cast<int>(m_ArrangementDataList.size())) return false;
    m_ArrangementIndex = index;
    const ArrangementData& arrangement = m_ArrangementDataList[static_cast<std::size_t>(index)];

    bool hasLeft = false, hasRight = false;
    float leftX = 0.0f, leftW = 0.0f, rightX = 0.0f, rightW = 0.0f;
    const auto& points = arrangement.PointDataList();
    for (std::size_t i = 0; i < points.size(); ++i) {
        Unit* unit = nullptr;
        // A slot without a live unit ends the switch: slots before it are already placed and the
        // width keeps its old value.
        if (!TryGetUnit(static_cast<int>(i), unit)) return false;

        const PointData& slot = points[i];
        const PointData* offset = nullptr;
        const auto& offsets = unit->ArrangementOffsetList();
        if (static_cast<std::size_t>(index) < offsets.size()) {
            const auto& offsetPoints = offsets[static_cast<std::size_t>(index)].PointDataList();
            if (i < offsetPoints.size()) offset = &offsetPoints[i];
        }

        engine::Vector3 pos = slot.Pos();
        engine::Vector3 scale = slot.Scale();
        engine::Vector3 rot = slot.Rot();
        // Offsets add to scale too, so 0.1 on a slot scale of 1 gives 1.1 and zero changes
        // nothing.
        if (offset) {
            pos += offset->Pos();
            scale += offset->Scale();
            rot += offset->Rot();
        }
        engine::Transform& t = unit->UnitTransform();
        t.SetLocalPosition(pos);
        t.SetLocalScale(scale);
        t.SetLocalEulerAngles(rot);

        // Extremes are compared by the unscaled size and stored with the scaled one.
        const float x = pos.x;
        const float s = unit->Size().x;
        const float w = s * (slot.Scale().x + (offset ? offset->Scale().x : 0.0f));
        if (!hasLeft || x - s * 0.5f < OuterEdge(leftX, leftW)) {
            hasLeft = true;
            leftX = x;
            leftW = w;
        }
        if (!hasRight || OuterEdge(rightX, rightW) < x + s * 0.5f) {
            hasRight = true;
            rightX = x;
            rightW = w;
        }
    }
    // Tanks of width 1 at x -2 and 2 give 2.5 + 2.5 = 5; a lone one at 0 counts on both sides, 0.5
    // + 0.5 = 1.
    m_Width = (hasLeft ? std::fabs(OuterEdge(leftX, leftW)) : 0.0f) +
              (hasRight ? std::fabs(OuterEdge(rightX, rightW)) : 0.0f);
    return true;
}

} // namespace convoy
