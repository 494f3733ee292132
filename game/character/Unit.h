#pragma once
// What the formation needs of a squad member.
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Transform.h"
#include "game/character/UnitArrangementSystem.h"

namespace convoy {

class Unit {
public:
    virtual ~Unit() = default;
    virtual engine::Transform& UnitTransform() = 0;
    virtual engine::Vector3 Size() const = 0;
    // Indexed by formation, then by slot.
    virtual const std::vector<UnitArrangementSystem::ArrangementData>& ArrangementOffsetList() const = 0;
    virtual bool IsActive() const = 0;
};

} // namespace convoy
