#pragma once
// A component that turns the pointer events its object receives into callbacks, one entry per event
// type, each entry a list of callbacks called in order.

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"

namespace Engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::vector<Callback> callback;
    };

    // Entries are kept in the order they were added; several entries may share a type.
    std::vector<Entry>& Triggers() { return _triggers; }

    void OnPointerDown(PointerEventData& data) override { Execute(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Execute(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Execute(EventTriggerType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Execute(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Execute(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Execute(EventTriggerType::EndDrag, data); }

private:
    void Execute(EventTriggerType type, PointerEventData& data);

    std::vector<Entry> _triggers;
};

} // namespace Engine
