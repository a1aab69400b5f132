#pragma once
// The single entry for raw input: the window backend and tests push events here, and Input turns
// them into the frame's state at the start of each frame. Main thread only. Touches and the mouse are
// separate pointers to the UI, so a backend reports one physical contact as one or the other, never
// both.

#include <cstddef>
#include <deque>

#include "engine/input/InputEvent.h"

namespace Engine {

class InputQueue {
public:
    // Feeding.
    void Push(const InputEvent& event) { _events.push_back(event); }
    void TouchDown(int fingerId, Vec2 position) { Push({InputEvent::Kind::TouchDown, fingerId, position}); }
    void TouchMove(int fingerId, Vec2 position) { Push({InputEvent::Kind::TouchMove, fingerId, position}); }
    void TouchUp(int fingerId, Vec2 position) { Push({InputEvent::Kind::TouchUp, fingerId, position}); }
    void TouchCancel(int fingerId) { Push({InputEvent::Kind::TouchCancel, fingerId, {}}); }
    void MouseMove(Vec2 position) { Push({InputEvent::Kind::MouseMove, 0, position}); }
    void MouseDown(int button, Vec2 position) { Push({InputEvent::Kind::MouseDown, button, position}); }
    void MouseUp(int button, Vec2 position) { Push({InputEvent::Kind::MouseUp, button, position}); }
    void MouseScroll(Vec2 delta) { Push({InputEvent::Kind::MouseScroll, 0, delta}); }
    void KeyDown(KeyCode key) { Push({InputEvent::Kind::KeyDown, 0, {}, key}); }
    void KeyUp(KeyCode key) { Push({InputEvent::Kind::KeyUp, 0, {}, key}); }

    // Draining (Input only).
    bool Empty() const { return _events.empty(); }
    std::size_t Size() const { return _events.size(); }
    const InputEvent& Front() const { return _events.front(); }
    void PopFront() { _events.pop_front(); }
    void Clear() { _events.clear(); }

private:
    std::deque<InputEvent> _events;
};

} // namespace Engine
