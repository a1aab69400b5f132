/*
 * Forwards each call to the engine's input singleton and keeps no state.
 */
#include "interaction/camera/NonARInputHelper.h"

#include "engine/input/Input.h"

namespace Quillmere {

std::vector<Engine::Touch> NonARInputHelper::GetTouches() {
    return Engine::Input::Instance().GetTouches();
}

} // namespace Quillmere
