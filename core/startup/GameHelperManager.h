#pragma once
// Runs an action after a delay of frame time; the action is lost if the main scene goes first.

#include <functional>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class GameHelperManager : public Engine::Component {
public:
    void CallActionAfterDelay(std::function<void()> action, float delay);

private:
    static Engine::Routine RunAfterDelay(std::function<void()> action, float delay);
};

} // namespace Quillmere
