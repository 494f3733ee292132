#pragma once
// A sprite panel that adds a tank to the squad.
#include "game/stage/object/panel/SpritePanel.h"

namespace convoy {

class TankPanel : public SpritePanel {
public:
    void OnChangeLevel(int) override {}
    void Hit(engine::Transform* hitTarget, engine::Vector3 hitPoint) override;
};

} // namespace convoy
