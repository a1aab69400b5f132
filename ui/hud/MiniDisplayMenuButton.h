#pragma once
// The button that expands and collapses the HUD's strip of waiting reservations (its parent rectangle)
// over half a second, and blinks while more reservations wait than the collapsed strip shows.

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"

namespace Engine {
class RectTransform;
}

namespace Quillmere {

class MiniDisplayMenuButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    // Editor-set; the collapsed height and the width are taken from the strip at start.
    bool open = false; // the state the strip is in or moving to
    float maxHeight = 520.0f;
    float minHeight = 120.0f;
    float width = 0.0f;
    float duration = 0.5f; // seconds

    // Ignored while a resize runs; otherwise opens a collapsed strip below maxHeight or closes an open
    // one above minHeight.
    void OnPointerClick(Engine::PointerEventData& data) override;
    void OpenMenu();
    void CloseMenu();
    bool IsResizing() const { return IsRunning(_scaleRoutine); }

    // The blink: the button's alpha as a triangle wave of 2 s. Starting twice keeps one blink; stopping
    // sets the alpha back to 1, and does nothing without a blink.
    void StartFlashing();
    void StopFlashing();
    bool IsFlashing() const { return IsRunning(_flashRoutine); }

protected:
    void Start() override;

private:
    Engine::RectTransform* Strip() const;
    // The strip's display decides whether the button blinks.
    void UpdateArrows();
    void Resize(bool opening);
    Engine::Routine ResizeRoutine(bool opening);
    Engine::Routine Blink();
    void SetAlpha(float alpha);

    Engine::RoutineId _scaleRoutine;
    Engine::RoutineId _flashRoutine;
};

} // namespace Quillmere
