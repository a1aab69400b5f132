#pragma once
// A control that picks a value in a range by dragging (or tapping) along it. The fill rectangle
// stretches from the start to the value and the handle sits at the value. Values are clamped to the
// range and rounded when whole numbers are asked for.

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/ui/PointerEventHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;
class SceneObject;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Value.
    float GetValue() const { return _value; }
    void SetValue(float value); // raises OnValueChanged when the stored value changes
    void SetValueWithoutNotify(float value);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float value);
    float GetMinValue() const { return _min; }
    float GetMaxValue() const { return _max; }
    void SetRange(float min, float max); // min must not exceed max (std::invalid_argument)
    bool GetWholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);

    // Parts.
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);
    // Templates: child paths of the parts, resolved when the slider wakes.
    void SetFillRectPath(std::string path) { _fillPath = std::move(path); }
    void SetHandleRectPath(std::string path) { _handlePath = std::move(path); }

    // Pointer events.
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

    Event<float> OnValueChanged;

protected:
    void Awake() override;

private:
    float Clamped(float value) const;
    void Store(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int Axis() const;
    bool Reversed() const;

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Handle<SceneObject> _fill;
    Handle<SceneObject> _handle;
    std::string _fillPath;
    std::string _handlePath;
};

} // namespace Engine
