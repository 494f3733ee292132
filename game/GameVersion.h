#pragma once

namespace convoy {

// The game's own version text, shown by the launcher and the debug menu.
const char* GameVersion();

} // namespace convoy
