#pragma once
// Turns the frame's touches and the mouse into pointer events on UI objects. Each frame, for every
// pointer, it finds the topmost graphic under it across all canvases with a raycaster (overlay
// canvases above camera ones, then by sorting order, distance, the canvases' order in the hierarchy
// and the drawing order within a canvas), and sends pointer down, up and click, and, once the pointer
// has moved beyond the drag threshold from where it went down, begin drag, drag and end drag. A drag
// that begins cancels the click unless the dragged object is also the pressed one.
//
// The most recently enabled event system is the current one; the frame loop drives it right after
// reading the frame's input.

#include <map>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class EventSystem : public Component {
public:
    EventSystem() = default;
    ~EventSystem() override;

    static EventSystem* GetCurrent();

    // Pixels a pointer must travel from its press before a drag begins (10 by default).
    float GetPixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(float pixels) { _dragThreshold = pixels < 0.0f ? 0.0f : pixels; }

    // Queries.
    // Every hit under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    // Whether the pointer (a finger id, or the mouse by default) was over a UI graphic when this
    // frame's input was processed. A finger that lifted this frame still answers for this frame.
    bool IsPointerOverUI(int pointerId = PointerEventData::kMousePointerId) const;
    // The pointer's state, or nullptr when the pointer is not known this frame.
    const PointerEventData* GetPointerData(int pointerId) const;

    // Frame work: processes the current input once (the frame loop calls it).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPointer(int pointerId, Vec2 position, bool pressed, bool released);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(PointerEventData& data);

    float _dragThreshold = 10.0f;
    std::map<int, PointerEventData> _pointers;
    bool _processing = false; // a handler may switch this system off while it delivers an event
};

} // namespace Engine
