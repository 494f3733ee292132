#pragma once
// Uncovers the screen when its scene starts.
#include "engine/scene/Behaviour.h"

namespace convoy {

class FadeOpen : public engine::Behaviour {
public:
    void Start() override;
};

} // namespace convoy
