#pragma once
// Turns SDL events into the engine's input and application state. The mouse is the player's finger:
// a press of the left button is touch 0 (and only that, so the UI sees one contact), while the mouse
// pointer follows the cursor as the default pointer and carries the other buttons; the wheel is the
// scroll axis the cameras zoom by;
// Escape is the back key; focus and minimising are the application's focus and pause; closing the
// window asks to quit. Window points become screen pixels from the lower-left corner. Touch-screen
// fingers reach the game as the mouse SDL makes of them.

#include "engine/base/Vec2.h"

union SDL_Event;

namespace Engine {

class InputQueue;

class SdlEventMapper {
public:
    explicit SdlEventMapper(InputQueue& queue) : _queue(queue) {}

    // The window in points and its drawable in pixels (they differ on high-density displays).
    void SetWindowSize(int width, int height, int drawableWidth, int drawableHeight);

    void Handle(const SDL_Event& event);

    // The screen pixel (from the lower-left) of a window point.
    Vec2 ToScreen(float windowX, float windowY) const;

private:
    void ReleaseHeldButton();

    InputQueue& _queue;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _drawableHeight = 1.0f;
    bool _leftHeld = false;
    Vec2 _lastPosition{};
};

} // namespace Engine
