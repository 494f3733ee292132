#pragma once
// A number panel that changes the squad's fire interval; RateValue is the shown number scaled
// down to seconds.
#include "game/stage/object/panel/NumberPanel.h"

namespace convoy {

class FireRatePanel : public NumberPanel {
public:
    using StageObjectBase::Init;

    float RateValue() const { return static_cast<float>(Value()) / m_DivisionValue; }

    // Unlike the sprite panels, this kind leaves its elements and sync objects as built.
    void Init() override {}
    void OnChangeLevel(int) override {}
    void Hit(engine::Transform* hitTarget, engine::Vector3 hitPoint) override;

    // Editor-set: turns the shown integer into the effective amount.
    float m_DivisionValue = 1.0f;
};

} // namespace convoy
