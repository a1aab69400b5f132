/*
 * Starts a routine on this component that waits the given number of seconds and then calls the
 * action, if there is one.
 */
#include "core/startup/GameHelperManager.h"

namespace Quillmere {

void GameHelperManager::CallActionAfterDelay(std::function<void()> action, float delay) {
    StartRoutine(RunAfterDelay(std::move(action), delay));
}

// Parameters are taken by value so that the suspended coroutine owns them; references could dangle
// during the wait.
Engine::Routine GameHelperManager::RunAfterDelay(std::function<void()> action, float delay) {
    co_await Engine::WaitForSeconds{delay};
    if (action) action();
}

} // namespace Quillmere
