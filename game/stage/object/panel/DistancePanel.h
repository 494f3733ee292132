#pragma once
// A number panel that changes the squad's fire range; DistanceValue is the shown number scaled
// to world units.
#include "game/stage/object/panel/NumberPanel.h"

namespace convoy {

class DistancePanel : public NumberPanel {
public:
    using StageObjectBase::Init;

    float DistanceValue() const { return static_cast<float>(Value()) / m_DivisionValue; }

    // Unlike the sprite panels, this kind leaves its elements and sync objects as built.
    void Init() override {}
    void OnChangeLevel(int) override {}
    void Hit(engine::Transform* hitTarget, engine::Vector3 hitPoint) override;

    // Editor-set: turns the shown integer into the effective amount.
    float m_DivisionValue = 1.0f;
};

} // namespace convoy
