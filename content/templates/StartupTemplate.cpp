#include "content/templates/Templates.h"

#include "content/ui/SoundToggle.h"
#include "engine/io/Resources.h"
#include "game/analytics/Startup.h"

namespace convoy::content {

// Objects that live for the whole run. The start-up singleton keeps itself alive.
void RegisterStartupTemplate() {
    engine::Resources::RegisterTemplate(
        Startup::TEMPLATE_NAME, engine::Template<engine::SceneObject>("Startup", [](engine::SceneObject& root) -> engine::SceneObject& {
            root.AddComponent<Startup>().SetDontDestroy(true);
            root.AddComponent<SoundLaunchSetting>();
            return root;
        }));
}

} // namespace convoy::content
