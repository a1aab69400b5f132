#pragma once
// A control that raises OnClick when the player taps it: pressed and released on it without dragging,
// while it is interactable.

#include "engine/base/Event.h"
#include "engine/ui/PointerEventHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& data) override;

    Event<> OnClick;
};

} // namespace Engine
