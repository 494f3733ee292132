/*
 * Both accessors forward to `collider`, so they must not be called while it is null.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject& Collision::sceneObject() const {
    return collider->sceneObject();
}
Transform& Collision::transform() const {
    return collider->transform();
}

} // namespace engine
