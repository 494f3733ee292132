/*
 * A static front for the World singleton: each function here forwards its call to World::Get() and
 * keeps no state of its own.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void SceneManager::RegisterScene(std::string name, Builder builder) {
    World::Get().RegisterScene(std::move(name), std::move(builder));
}
bool SceneManager::HasScene(std::string_view name) { return World::Get().HasScene(std::string(name)); }
// The name is copied into a string, so the request doesn't depend on the caller's buffer.
void SceneManager::LoadScene(std::string_view name) { World::Get().RequestLoad(std::string(name)); }
Scene& SceneManager::GetActiveScene() { return World::Get().ActiveScene(); }
void SceneManager::DontDestroyOnLoad(SceneObject& object) { World::Get().MoveToPersistent(object); }

void Destroy(SceneObject& object) { World::Get().Destroy(object); }
void Destroy(Component& component) { World::Get().Destroy(component); }
void DontDestroyOnLoad(SceneObject& object) { World::Get().MoveToPersistent(object); }

} // namespace engine
