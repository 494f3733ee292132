#pragma once
// Money lying on the road; the first tank to touch it banks its value.
#include "game/stage/object/item/ItemBase.h"

namespace convoy {

class MoneyItem : public ItemBase {
public:
    int Value() const { return m_Value; }

    void OnChangeLevel(int) override {}
    void OnHit(engine::Transform* hitTarget, engine::Vector3 hitPoint) override;

    // Editor-set: the money amount.
    int m_Value = 0;
};

} // namespace convoy
