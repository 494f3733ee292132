/*
 * Runs the startup template's registration, then those of the two scenes, keeping no state.
 */
#include "content/Content.h"

#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"

namespace convoy::content {

void RegisterAll() {
    RegisterStartupTemplate();
    RegisterInitScene();
    RegisterMainStageScene();
}

} // namespace convoy::content
