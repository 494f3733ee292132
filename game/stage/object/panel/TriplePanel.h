#pragma once
// A sprite panel that switches the squad to three-way fire.
#include "game/stage/object/panel/SpritePanel.h"

namespace convoy {

class TriplePanel : public SpritePanel {
public:
    // The firing-direction set the squad switches to when it takes the panel.
    int DirectionDataIndex() const { return m_DirectionDataIndex; }
    void SetDirectionDataIndex(int index) { m_DirectionDataIndex = index; }

    void OnChangeLevel(int) override {}
    void Hit(engine::Transform* hitTarget, engine::Vector3 hitPoint) override;

private:
    int m_DirectionDataIndex = 0;
};

} // namespace convoy
