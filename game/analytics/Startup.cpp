/*
 * Sets the frame pacing and creates the objects of the startup template.
 */
#include "game/analytics/Startup.h"

#include "engine/core/Application.h"
#include "engine/io/Resources.h"

namespace convoy {

void Startup::Initialize() {
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(FPS);
    const engine::Template<engine::SceneObject>* tmpl = engine::Resources::LoadTemplate(TEMPLATE_NAME);
    // A missing template is logged and the launch goes on without its objects; the frame settings
    // above stay in force.
    if (!tmpl) {
        engine::Log::Error(std::string("Startup: template '") + TEMPLATE_NAME + "' not found");
        return;
    }
    engine::Instantiate(*tmpl);
}

} // namespace convoy
