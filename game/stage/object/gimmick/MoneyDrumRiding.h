#pragma once
// A bag of money on a drum; the squad banks its value when a tank picks it up.
#include "game/stage/object/gimmick/DrumRiding.h"

namespace convoy {

class MoneyDrumRiding : public DrumRiding {
public:
    using StageObjectBase::Init;

    int Value() const { return m_Value; }

    void Init() override { DrumRiding::Init(); }
    void OnChangeLevel(int) override {}
    void OnHit(engine::Transform* hitTarget, engine::Vector3 hitPoint) override;

    // Editor-set: the money amount.
    int m_Value = 0;
};

} // namespace convoy
