/*
 * Puts the shared 2D physics world on pixel measure: gravity is set on every call, the length
 * scale only while no body exists.
 */
#include "world/minigames/fruit/FruitScenePhysics.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Quillmere {

void FruitScenePhysics::Use() {
    Engine::PhysicsWorld2D& world = Engine::PhysicsWorld2D::Instance();
    // Compared first, so that a world already on this scale causes no warning, even with bodies in
    // it.
    if (world.GetLengthScale() != UnitsPerMetre) {
        if (world.GetBodyCount() > 0) {
            Engine::Log::Warning("The fruit scene's physics keep their length scale: other bodies exist");
        } else {
            world.SetLengthScale(UnitsPerMetre);
        }
    }
    world.SetGravity({0.0f, Gravity});
}

} // namespace Quillmere
