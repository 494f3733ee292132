/*
 * Forwards a behaviour's enable changes, empty phases and routines to the World, which does the
 * work.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again stops here, so the world is not notified.
    if (m_Enabled == enabled) return;
    // Stored first, so enabled() is already right while the world reacts.
    m_Enabled = enabled;
    World::Get().OnEnabledChanged(*this);
}

void Behaviour::FixedUpdate() {
    World::Get().OnEmptyPhase(*this, World::kFixedUpdatePhase);
}
void Behaviour::Update() {
    World::Get().OnEmptyPhase(*this, World::kUpdatePhase);
}
void Behaviour::LateUpdate() {
    World::Get().OnEmptyPhase(*this, World::kLateUpdatePhase);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return World::Get().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineHandle handle) {
    World::Get().StopRoutine(handle.Id());
}
void Behaviour::StopAllRoutines() {
    World::Get().StopRoutines(*this);
}

} // namespace engine
