/*
 * Passes on the application's version text as the game's.
 */
#include "game/GameVersion.h"

#include "engine/core/Application.h"

namespace convoy {

const char* GameVersion() { return engine::Application::version(); }

} // namespace convoy
