/*
 * Both hooks wipe the trail when one is set; starting also ends the staging state at once.
 */
#include "game/character/RedRayBulletStaging.h"

namespace convoy {

void RedRayBulletStaging::Revert() {
    if (engine::TrailRenderer* trail = m_TrailRenderer.Get()) trail->Clear();
}

void RedRayBulletStaging::StartStaging() {
    if (engine::TrailRenderer* trail = m_TrailRenderer.Get()) trail->Clear();
    SetInStaging(false);
}

} // namespace convoy
