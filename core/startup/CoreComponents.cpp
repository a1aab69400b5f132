/*
 * Ties component classes to the strings by which scene data asks for them, and some of their
 * fields to property names. The strings are independent of the C++ names: renaming a class leaves
 * the data working, while changing a string breaks every template or scene file that uses it. A
 * new component of the game core needs its own entry here before data can name it.
 */
#include "core/startup/CoreComponents.h"

#include "core/services/AudioManager.h"
#include "core/services/BirdAudioShims.h"
#include "core/services/ButtonSound.h"
#include "core/services/DebugBoxCast.h"
#include "core/services/DebugUVs.h"
#include "core/startup/RoutineContainer.h"
#include "core/startup/RoutineEntity.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quillmere {

void CoreComponents::Register(Engine::ComponentRegistry& registry) {
    registry.Register<AudioManager>("AudioManager");
    registry.Register<BirdAudioShims>("BirdAudioShims");
    registry.Register<ButtonSound>("ButtonSound");
    // The fields are passed as member pointers, so a renamed field must be changed here too, while
    // its quoted name stays as the data has it.
    registry.Register<DebugBoxCast>("DebugBoxCast")
        .Property("CameraCastSize", &DebugBoxCast::CameraCastSize)
        .Property("CameraCastMaxDistance", &DebugBoxCast::CameraCastMaxDistance)
        .Property("CameraCastMinDistance", &DebugBoxCast::CameraCastMinDistance)
        .Property("Colour", &DebugBoxCast::Colour);
    registry.Register<DebugUVs>("DebugUVs");
    registry.Register<RoutineContainer>("RoutineContainer");
    registry.Register<RoutineEntity>("RoutineEntity");
    registry.Register<SplashScreenLoader>("SplashScreenLoader")
        .Property("scrollDirection", &SplashScreenLoader::scrollDirection)
        .Property("scrollSpeed", &SplashScreenLoader::scrollSpeed);
}

} // namespace Quillmere
