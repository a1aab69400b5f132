#pragma once
// What the event system knows about one pointer (a finger, or the mouse as the default pointer) and
// hands to the handlers: where it is, where it went down, what it is over, what it pressed and what it
// drags. Objects are held by handle: one destroyed meanwhile reads as none.

#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace Engine {

class Canvas;
class Graphic;
class IScreenProjector;
class SceneObject;

// The topmost graphic under a screen point.
struct RaycastResult {
    Handle<SceneObject> object;
    Handle<Graphic> graphic;
    Handle<Canvas> canvas; // the canvas whose raycaster found it
    Vec2 screenPosition{};
    Vec3 worldPosition{};
    int sortingOrder = 0;  // of the canvas that sorts the graphic
    int depth = 0;         // drawing index within that canvas: higher is drawn later, on top
    float distance = 0.0f; // from the event camera; 0 for an overlay

    bool IsValid() const { return static_cast<bool>(object); }
    IScreenProjector* GetEventCamera() const; // none for an overlay canvas
};

struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId; // finger id, or kMousePointerId
    Vec2 position{};
    Vec2 delta{}; // movement since the previous frame
    Vec2 pressPosition{};
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true; // an initialise-drag handler may clear it to drag at once

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<SceneObject> pointerEnter;    // the object under the pointer now
    Handle<SceneObject> pointerPress;    // the object that received the press (and may get the click)
    Handle<SceneObject> rawPointerPress; // the object under the pointer at the press
    Handle<SceneObject> pointerDrag;     // the object receiving the drag events

    IScreenProjector* GetPressEventCamera() const { return pointerPressRaycast.GetEventCamera(); }
    IScreenProjector* GetEnterEventCamera() const { return pointerCurrentRaycast.GetEventCamera(); }
};

} // namespace Engine
