#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return m_SceneObject->transform(); }
const std::string& Component::name() const { return m_SceneObject->name(); }

} // namespace engine
