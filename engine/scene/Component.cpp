/*
 * Reads the owner's name, so the component must be attached first.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"

namespace engine {

const std::string& Component::name() const { return m_SceneObject->name(); }

} // namespace engine
