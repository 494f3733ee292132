#pragma once
// Everything an editor would hold: scenes, templates and data assets. Registering makes
// the scenes loadable by name and the templates loadable by resource name.

namespace convoy::content {

// Registers every scene and template of the game. Safe to call again after a reset.
void RegisterAll();

// The scene the launcher loads first.
inline constexpr const char* kFirstScene = "Init";
inline constexpr const char* kGameScene = "MainStage";

} // namespace convoy::content
