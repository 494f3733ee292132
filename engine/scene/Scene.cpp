/*
 * Holds the scene code that needs the full SceneObject type: destroying owned objects and listing
 * roots.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Scene::~Scene() = default;

// Appends to out without clearing it.
void Scene::GetRootObjects(std::vector<SceneObject*>& out) const {
    for (const auto& o : m_Objects)
        if (!o->transform().parent()) out.push_back(o.get());
}

} // namespace engine
