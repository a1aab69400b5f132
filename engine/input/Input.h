#pragma once
// The input state of the current frame: touches, the mouse (the default pointer) and keys. BeginFrame,
// run once at the start of every frame, drains the input queue into this state.
//
// A frame sees each change once: a press and its release never land in the same frame. When the queue
// holds a finger's lift right after its landing (or a button's release right after its press), that
// event and everything after it wait for the next frame, so a quick tap still reads as down, then up.

#include <array>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/input/InputQueue.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace Engine {

class Input {
public:
    static constexpr int kMouseButtonCount = 3;

    static Input& Instance();

    // Feeding: everything enters through this queue.
    InputQueue& GetQueue() { return _queue; }

    // Frame. Called by the frame loop before any component updates.
    void BeginFrame();
    // Tests: forget every touch, button, key and queued event.
    void Reset();

    // Touches, in the order their fingers landed. A lifted finger is reported once with phase Ended
    // (or Canceled) and is gone the frame after.
    const std::vector<Touch>& GetTouches() const { return _touches; }
    int GetTouchCount() const { return static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches.at(static_cast<std::size_t>(index)); }

    // Mouse, the default pointer.
    Vec2 GetMousePosition() const { return _mousePosition; }
    Vec2 GetMouseDelta() const { return _mouseDelta; }
    bool IsMousePresent() const { return _mousePresent; } // any mouse event has ever been fed
    bool GetMouseButton(int button) const { return Valid(button) && _mouseHeld[Index(button)]; }
    bool GetMouseButtonDown(int button) const { return Valid(button) && _mouseDown[Index(button)]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && _mouseUp[Index(button)]; }
    // The wheel's movement this frame (y > 0 away from the player: zoom in).
    Vec2 GetMouseScrollDelta() const { return _mouseScrollDelta; }

    // Keys.
    bool GetKey(KeyCode key) const { return _keyHeld[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return _keyDown[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return _keyUp[Index(key)]; }
    bool GetBackKeyDown() const { return GetKeyDown(KeyCode::Escape); }

private:
    static bool Valid(int button) { return button >= 0 && button < kMouseButtonCount; }
    static std::size_t Index(int button) { return static_cast<std::size_t>(button); }
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    Touch* FindTouch(int fingerId);
    bool Apply(const InputEvent& event); // false when the event must wait for the next frame

    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

    InputQueue _queue;
    std::vector<Touch> _touches;
    Vec2 _mousePosition{};
    Vec2 _mouseDelta{};
    Vec2 _mousePositionAtFrameStart{};
    Vec2 _mouseScrollDelta{};
    bool _mousePresent = false;
    std::array<bool, kMouseButtonCount> _mouseHeld{};
    std::array<bool, kMouseButtonCount> _mouseDown{};
    std::array<bool, kMouseButtonCount> _mouseUp{};
    std::array<bool, kKeyCount> _keyHeld{};
    std::array<bool, kKeyCount> _keyDown{};
    std::array<bool, kKeyCount> _keyUp{};
};

} // namespace Engine
