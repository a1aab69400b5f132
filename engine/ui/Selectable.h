#pragma once
// Base of the controls (button, toggle, slider, drop-down): whether the player can use it, and how its
// target graphic shows its state: by colour tint, by swapping in another sprite, or not at all. A
// control is usable only while it is interactable and every canvas group above it allows interaction.
// Transitions apply at once.

#include <memory>
#include <string>

#include "engine/base/Colour.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"

namespace Engine {

class Graphic;
class Image;
class Sprite;

struct ColourBlock {
    Colour normal = Colour::White();
    Colour highlighted{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Colour pressed{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Colour disabled{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colourMultiplier = 1.0f;
};

struct SpriteState {
    std::shared_ptr<const Sprite> highlightedSprite;
    std::shared_ptr<const Sprite> pressedSprite;
    std::shared_ptr<const Sprite> disabledSprite;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColourTint, SpriteSwap };
    enum class State { Normal, Pressed, Disabled };

    // Use.
    bool GetInteractable() const { return _interactable; }
    void SetInteractable(bool value);
    bool IsInteractable() const; // the flag and the canvas groups
    State GetCurrentState() const;

    // Look.
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    // The graphic the transition acts on: the one set, else the graphic on the control's own object.
    Graphic* GetTargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // Templates: the target graphic's child path, resolved when the control wakes.
    void SetTargetGraphicPath(std::string path) { _targetGraphicPath = std::move(path); }
    Image* GetImage() const; // the target graphic as an image, if it is one
    const ColourBlock& GetColours() const { return _colours; }
    void SetColours(const ColourBlock& colours);
    const SpriteState& GetSpriteState() const { return _spriteState; }
    void SetSpriteState(SpriteState state);

    // Pointer events.
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override; // follows changes of the canvas groups
    void OnDisable() override;
    void ApplyTransition();

private:
    bool _interactable = true;
    bool _pressed = false;
    Transition _transition = Transition::ColourTint;
    Handle<Graphic> _targetGraphic;
    ColourBlock _colours;
    SpriteState _spriteState;
    Handle<Graphic> _tinted; // the graphic the last transition changed, to undo it on a switch
    std::string _targetGraphicPath;
};

} // namespace Engine
