#pragma once
// The in-game screen. It has no behaviour of its own; what it shows is scene content.
#include "game/ui/UICanvasBase.h"

namespace convoy {

class UIGame : public UICanvasBase {
public:
    void Init() {}

protected:
    void DoShow() override {}
    void DoHide() override {}
};

} // namespace convoy
