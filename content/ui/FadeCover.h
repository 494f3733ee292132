#pragma once
#include "engine/scene/Transform.h"
#include "game/ui/FadeManager.h"

namespace convoy::content {

// The fade manager and the full-screen cover it drives, above every other canvas. The
// scene starts covered; the game state machine uncovers it once the course is built.
FadeManager& BuildFadeCover(engine::Transform* parent);

} // namespace convoy::content
