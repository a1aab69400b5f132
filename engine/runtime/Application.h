#pragma once
// The application's life as the window (or the device) reports it: focus, pause (minimised or sent to
// the background) and quitting. The window backend raises the events; the game listens to save on
// pause and to schedule reminders when focus goes. Main thread only.

#include "engine/base/Event.h"

namespace Engine {

class Application {
public:
    // State as last reported. A fresh run is focused and not paused.
    static bool IsFocused() { return _focused; }
    static bool IsPaused() { return _paused; }

    // Reporting (backends and tests). An event is raised only when the state changes.
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);

    // Quitting: the game asks, the backend ends the run after the current frame.
    static void Quit() { _quitRequested = true; }
    static bool IsQuitRequested() { return _quitRequested; }

    // Tests: focused, not paused, no quit asked; subscribers stay.
    static void Reset();

    // Events.
    static inline Event<bool> OnFocusChanged; // true: the application has focus again
    static inline Event<bool> OnPauseChanged; // true: paused

private:
    static inline bool _focused = true;
    static inline bool _paused = false;
    static inline bool _quitRequested = false;
};

} // namespace Engine
