/*
 * Translates each SDL event into calls on the input queue or on the application's focus, pause and
 * quit state. Mouse positions pass through ToScreen, which relies on the sizes from SetWindowSize,
 * so that must run before the first event and again whenever the window or drawable size changes.
 * The left button's held flag links events: it pairs each touch down with one up or cancel, and
 * lets motion move the touch only in between.
 */
#include "engine/window/SdlEventMapper.h"

#include <SDL.h>

#include "engine/input/InputQueue.h"
#include "engine/runtime/Application.h"

namespace Engine {
namespace {

// Letters and digits are mapped by offset, so 'c' becomes KeyCode::A + 2. This needs A to Z and
// Alpha0 to Alpha9 to be consecutive in KeyCode.
KeyCode ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    // Android's back button arrives as this key and shares Escape's role.
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_F1:
        return KeyCode::F1;
    case SDLK_F2:
        return KeyCode::F2;
    case SDLK_F3:
        return KeyCode::F3;
    case SDLK_F4:
        return KeyCode::F4;
    default:
        return KeyCode::None;
    }
}

// SDL numbers buttons 1 left, 2 middle, 3 right; the engine 0 primary, 1 secondary, 2 middle.
int ToButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // Other buttons, such as the side ones, give -1 and are dropped by Handle.
        return -1;
    }
}

} // namespace

void SdlEventMapper::SetWindowSize(int width, int height, int drawableWidth, int drawableHeight) {
    // An 800-point window with a 1600-pixel drawable gives a scale of 2. A zero size falls back to
    // 1 instead of dividing by zero.
    _scaleX = width > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(width) : 1.0f;
    _scaleY = height > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(height) : 1.0f;
    _drawableHeight = static_cast<float>(drawableHeight);
}

// Scales to pixels and flips y, since SDL counts from the top. At scale 2 with a drawable 1200
// high, window point (100, 50) becomes (201, 1099).
Vec2 SdlEventMapper::ToScreen(float windowX, float windowY) const {
    // The centre of the pixel under the pointer, so hit tests agree with what is drawn there.
    return {(windowX + 0.5f) * _scaleX, _drawableHeight - (windowY + 0.5f) * _scaleY};
}

void SdlEventMapper::ReleaseHeldButton() {
    if (!_leftHeld) return;
    // With the flag cleared, a button release that still arrives later is ignored, so the
    // cancelled touch gets no second ending.
    _leftHeld = false;
    _queue.TouchCancel(0);
}

void SdlEventMapper::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        _lastPosition = ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        _queue.MouseMove(_lastPosition);
        if (_leftHeld) _queue.TouchMove(0, _lastPosition);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = ToButton(event.button.button);
        if (button < 0) break;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        _lastPosition = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        // The pointer moves first, so the press or release that follows happens where the pointer
        // already is.
        _queue.MouseMove(_lastPosition);
        if (button != 0) {
            if (down)
                _queue.MouseDown(button, _lastPosition);
            else
                _queue.MouseUp(button, _lastPosition);
        } else if (down && !_leftHeld) {
            // Reached only when no touch is held, so a repeated press does not begin touch 0
            // twice.
            _queue.TouchDown(0, _lastPosition);
            _leftHeld = true;
        } else if (!down && _leftHeld) {
            // A release with no held press, for instance after focus was lost, sends nothing.
            _queue.TouchUp(0, _lastPosition);
            _leftHeld = false;
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports its values negated; the sign undoes that, so -1.5 becomes 1.5.
        float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        _queue.MouseScroll({event.wheel.preciseX * sign, event.wheel.preciseY * sign});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode key = ToKeyCode(event.key.keysym.sym);
        // Unmapped keys are dropped rather than queued as None.
        if (key == KeyCode::None) break;
        if (event.type == SDL_KEYDOWN)
            _queue.KeyDown(key);
        else
            _queue.KeyUp(key);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ReleaseHeldButton(); // the release would go to another window
            Application::SetFocused(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Application::SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back maximised, so either event ends the pause.
        case SDL_WINDOWEVENT_MAXIMIZED:
            Application::SetPaused(false);
            break;
        // SDL also sends SDL_QUIT when the last window closes, so one close can call Quit twice.
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        default:
            break;
        }
        break;
    case SDL_QUIT:
        Application::Quit();
        break;
    default:
        break;
    }
}

} // namespace Engine
