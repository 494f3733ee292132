/*
 * Switches off collisions between chosen pairs of stage layers and leaves every other pair as the
 * physics world has it.
 */
#include "content/stage/StageObjectLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace convoy::content {

void StageObjectLayers::Apply() {
    using engine::PhysicsWorld;
    constexpr int areas[] = {GimmickArea, PanelArea, PickUpArea};
    for (int a : areas) {
        PhysicsWorld::IgnoreLayerCollision(a, Road);
        PhysicsWorld::IgnoreLayerCollision(a, RiderBody);
        // b also takes the value of a, so two areas on the same layer ignore each other too.
        for (int b : areas) PhysicsWorld::IgnoreLayerCollision(a, b);
    }
    // Bullets only wear drums down.
    for (int other : {Road, Bullet, PanelArea, PickUpArea, RiderBody}) PhysicsWorld::IgnoreLayerCollision(Bullet, other);
}

} // namespace convoy::content
