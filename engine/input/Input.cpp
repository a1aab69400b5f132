/*
 * Turns queued raw events into one frame's touches, mouse and keys. BeginFrame first clears what
 * lasts a single frame, then applies events from the front of the queue until Apply refuses one.
 * The refused event stays at the front and is tried first in the next frame, so order holds across
 * fingers, buttons and keys. Held buttons and keys carry over between frames.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

Input& Input::Instance() {
    static Input instance;
    return instance;
}

// Assigns in place, so references to the singleton and its queue stay usable.
void Input::Reset() {
    *this = Input{};
}

// The pointer goes into _touches, so adding or erasing a touch invalidates it.
Touch* Input::FindTouch(int fingerId) {
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == _touches.end() ? nullptr : &*it;
}

void Input::BeginFrame() {
    // Must run before the queue is drained: a landing refused because its finger had just lifted
    // now finds no old entry and starts a new touch.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    _mouseDown.fill(false);
    _mouseUp.fill(false);
    _keyDown.fill(false);
    _keyUp.fill(false);
    _mousePositionAtFrameStart = _mousePosition;
    _mouseScrollDelta = {};

    while (!_queue.Empty()) {
        if (!Apply(_queue.Front())) break;
        _queue.PopFront();
    }
    // Covers the whole frame: from x = 10, moves to 14 and then 20 give 10.
    _mouseDelta = _mousePosition - _mousePositionAtFrameStart;
}

bool Input::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::TouchDown: {
        Touch* touch = FindTouch(event.id);
        if (touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled))
            return false;
        if (touch) { // a landing without a lift: the backend lost the lift; treat it as a move
            touch->delta += event.position - touch->position;
            touch->position = event.position;
            // Began survives a move in the same frame, so the landing is still reported; the
            // movement shows only in delta.
            if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            return true;
        }
        _touches.push_back(Touch{event.id, TouchPhase::Began, event.position, {}});
        return true;
    }
    case Kind::TouchMove: {
        Touch* touch = FindTouch(event.id);
        if (!touch) return true; // a move of a finger we never saw land
        if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return false;
        touch->delta += event.position - touch->position;
        touch->position = event.position;
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
        return true;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
        Touch* touch = FindTouch(event.id);
        if (!touch) return true;
        // Down, move and up queued together give Began with the move's delta, then Ended one frame
        // later.
        if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended ||
            touch->phase == TouchPhase::Canceled) {
            return false;
        }
        if (event.kind == Kind::TouchUp) {
            touch->delta += event.position - touch->position;
            touch->position = event.position;
            touch->phase = TouchPhase::Ended;
        } else {
            // A cancel carries no position, so the last known one stays.
            touch->phase = TouchPhase::Canceled;
        }
        return true;
    }
    case Kind::MouseMove:
        _mousePresent = true;
        _mousePosition = event.position;
        return true;
    case Kind::MouseScroll:
        _mouseScrollDelta += event.position;
        return true;
    case Kind::MouseDown:
    case Kind::MouseUp: {
        _mousePresent = true;
        if (!Valid(event.id)) return true;
        std::size_t b = Index(event.id);
        bool down = event.kind == Kind::MouseDown;
        // Tested before the position is stored, so a waiting click does not move the pointer
        // early.
        if (_mouseDown[b] || _mouseUp[b]) return false; // one change per button per frame
        _mousePosition = event.position;
        if (_mouseHeld[b] == down) return true; // repeated press or release
        _mouseHeld[b] = down;
        (down ? _mouseDown : _mouseUp)[b] = true;
        return true;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
        // Count is the size of the key arrays, so as an index it would lie past their end.
        if (event.key == KeyCode::None || event.key == KeyCode::Count) return true;
        std::size_t k = Index(event.key);
        bool down = event.kind == Kind::KeyDown;
        if (_keyDown[k] || _keyUp[k]) return false;
        if (_keyHeld[k] == down) return true; // key repeat
        _keyHeld[k] = down;
        (down ? _keyDown : _keyUp)[k] = true;
        return true;
    }
    }
    return true;
}

} // namespace Engine
