#pragma once
// Places the squad's tanks: one authored formation per squad size (formation i for i + 1
// tanks), each a slot per tank; a tank kind may add a fine offset per formation and slot.
// Also works out the formation's lateral width, which keeps the outer tanks on the road.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace convoy {

class Unit;

class UnitArrangementSystem : public engine::Behaviour {
public:
    class PointData {
    public:
        PointData() = default;
        PointData(const engine::Vector3& pos, const engine::Vector3& rot, const engine::Vector3& scale)
            : m_Pos(pos), m_Rot(rot), m_Scale(scale) {}
        engine::Vector3 Pos() const { return m_Pos; }
        // Euler angles in degrees.
        engine::Vector3 Rot() const { return m_Rot; }
        engine::Vector3 Scale() const { return m_Scale; }

        engine::Vector3 m_Pos;
        engine::Vector3 m_Rot;
        engine::Vector3 m_Scale;
    };

    // One formation, or, as a per-kind offset, the additions for one formation's slots.
    class ArrangementData {
    public:
        ArrangementData() = default;
        explicit ArrangementData(std::vector<PointData> points) : m_PointDataList(std::move(points)) {}
        const std::vector<PointData>& PointDataList() const { return m_PointDataList; }

        std::vector<PointData> m_PointDataList;
    };

    void AddUnit(Unit& unit);
    // The unit for a slot: the unit at that position when it is live, else the last live
    // unit from there to the end of the list.
    bool TryGetUnit(int index, Unit*& unit) const;
    bool TryChange(int index);

    float Width() const { return m_Width; }
    // The formation last switched to, -1 before the first switch.
    int CurrentArrangementIndex() const { return m_ArrangementIndex; }
    int UnitCount() const { return static_cast<int>(m_UnitList.size()); }

    // Editor-set.
    std::vector<ArrangementData> m_ArrangementDataList;

private:
    struct Entry {
        Unit* unit = nullptr;
        // Units that are engine objects are checked for existence before every use.
        engine::Ref<engine::Object> handle;
        bool tracked = false;
        Unit* Get() const { return !tracked || handle ? unit : nullptr; }
    };

    std::vector<Entry> m_UnitList;
    int m_ArrangementIndex = -1;
    float m_Width = 0.0f;
};

} // namespace convoy
