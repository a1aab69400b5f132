/*
 * Turns the engine's pointer drag callbacks into events, so that other objects can follow a drag
 * by subscribing instead of implementing the handler interfaces.
 */
#pragma once
// An invisible drag surface that passes the pointer's drags on as three events.

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"

namespace Quillmere {

class DraggableArea : public Engine::Component,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler {
public:
    // Subscribers receive the engine's own event data by reference, so a change made by one is
    // visible to whoever reads it afterwards.
    Engine::Event<Engine::PointerEventData&> OnBeginDragging;
    Engine::Event<Engine::PointerEventData&> OnDragging;
    Engine::Event<Engine::PointerEventData&> OnEndDragging;

    void OnBeginDrag(Engine::PointerEventData& data) override { OnBeginDragging.Raise(data); }
    void OnDrag(Engine::PointerEventData& data) override { OnDragging.Raise(data); }
    void OnEndDrag(Engine::PointerEventData& data) override { OnEndDragging.Raise(data); }
};

} // namespace Quillmere
