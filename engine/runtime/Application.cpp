/*
 * Holds the reported state in static flags, and stores a new value before raising its event so
 * that listeners querying the state see the new one.
 */
#include "engine/runtime/Application.h"

namespace Engine {

void Application::SetFocused(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    OnFocusChanged.Raise(focused);
}

void Application::SetPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    OnPauseChanged.Raise(paused);
}

void Application::Reset() {
    // Set directly, without raising events.
    _focused = true;
    _paused = false;
    _quitRequested = false;
}

} // namespace Engine
