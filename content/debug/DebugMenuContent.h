#pragma once
// The debug menu: a small "Debug Menu" button in the top-left corner that opens a panel for
// reloading the scene, jumping to a stage and changing the squad's tank kind.
#include <memory>

namespace engine {
class Transform;
} // namespace engine

namespace convoy {
class DebugMenu;
class DebugParam;
} // namespace convoy

namespace convoy::content {

// The element templates, one per UI type (slot 0, None, left empty).
std::shared_ptr<const DebugParam> MakeDebugParam();

// Whether the game scene has the menu at all. Players never see it: it is off unless the
// launcher's --debug turns it on, or the build was configured with CONVOY_DEBUG_MENU (a
// developer build), which turns it on by default. Off, no menu object exists.
void SetDebugMenuEnabled(bool enabled);
bool DebugMenuEnabled();

// Builds the menu on its own portrait overlay canvas under `canvasParent` (null: the scene
// root); the menu builds its elements on its first frame. "GO!" and the reload keep their
// stage choice only when GameParam survives scene loads.
DebugMenu& BuildDebugMenu(engine::Transform* canvasParent);

} // namespace convoy::content
