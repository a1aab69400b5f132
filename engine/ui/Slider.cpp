/*
 * Maps a pointer position to a value and the value to the anchors of the fill and handle. Value
 * changes, whether set by code or dragged, pass through Store, which clamps, redraws and then
 * notifies. Drawing and dragging share Axis and Reversed, so both read the direction in the same
 * way. Part paths must be set before Awake, which resolves them once.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "engine/ui/ChildReference.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void Slider::Awake() {
    Selectable::Awake();
    if (!_fillPath.empty()) {
        if (SceneObject* fill = ChildReference::Resolve(GetSceneObject(), _fillPath, "FillRect"))
            _fill = fill;
    }
    if (!_handlePath.empty()) {
        if (SceneObject* handle = ChildReference::Resolve(GetSceneObject(), _handlePath, "HandleRect"))
            _handle = handle;
    }
    // Drawn once both parts are resolved, so a value set before waking shows up.
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Store(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Store(value, false);
}

float Slider::GetNormalizedValue() const {
    // An empty range would divide zero by zero; it reads as the start instead.
    if (_max == _min) return 0.0f;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    // With a range of 10 to 20, 0.25 gives 12.5, which Store rounds to 13 when whole numbers are
    // on.
    SetValue(_min + (_max - _min) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetRange(float min, float max) {
    // Checked before anything is assigned, so a throw leaves the old range in place. std::clamp in
    // Clamped needs min not above max.
    if (min > max) throw std::invalid_argument("Slider minimum exceeds its maximum");
    _min = min;
    _max = max;
    // Stores the old value again to bring it into the new range; listeners hear of it only if that
    // moved it.
    Store(_value, true);
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Store(_value, true);
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fill = rect ? &rect->GetSceneObject() : nullptr;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handle = rect ? &rect->GetSceneObject() : nullptr;
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    value = std::clamp(value, _min, _max);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Store(float value, bool notify) {
    float next = Clamped(value);
    bool changed = next != _value;
    _value = next;
    // Runs even when the value is unchanged, because a new range moves the parts too. It comes
    // before the event, so listeners find the slider already redrawn.
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Raise(_value);
}

int Slider::Axis() const {
    return (_direction == Direction::LeftToRight || _direction == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::Reversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    float n = GetNormalizedValue();
    int axis = Axis();
    if (SceneObject* fill = _fill.Get()) {
        RectTransform& rect = RectTransform::Ensure(*fill);
        // The fill spans its parent, with one edge moved to the value. At n = 0.3, LeftToRight
        // gives x anchors 0 to 0.3 and RightToLeft gives 0.7 to 1.
        Vec2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
        if (Reversed())
            (axis == 0 ? min.x : min.y) = 1.0f - n;
        else
            (axis == 0 ? max.x : max.y) = n;
        rect.SetAnchors(min, max);
    }
    if (SceneObject* handle = _handle.Get()) {
        RectTransform& rect = RectTransform::Ensure(*handle);
        // Both anchors meet at the value along the axis and span the parent across it.
        Vec2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
        float at = Reversed() ? 1.0f - n : n;
        (axis == 0 ? min.x : min.y) = at;
        (axis == 0 ? max.x : max.y) = at;
        rect.SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    // The area the value maps onto: the handle's parent, else the fill's parent, else the slider.
    SceneObject* part = _handle.Get() ? _handle.Get() : _fill.Get();
    SceneObject* area = part && part->GetParent() ? part->GetParent() : &GetSceneObject();
    RectTransform& rect = RectTransform::Ensure(*area);
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, data.position,
                                                                          data.GetPressEventCamera());
    if (!local) return;
    Rect bounds = rect.GetRect();
    float length = Axis() == 0 ? bounds.width : bounds.height;
    // A rectangle with no length has no positions to map, and dividing by it would fail.
    if (length <= 0.0f) return;
    // Subtracting the rectangle's own corner makes the result independent of where the local
    // origin lies. With x = -50, width 200 and a local x of 0, along is 0.25.
    float along = (Axis() == 0 ? local->x - bounds.x : local->y - bounds.y) / length;
    along = std::clamp(along, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - along : along);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The base handler returns nothing, so the check is repeated here before the value may move.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false; // the handle follows the finger from the first pixel
}

} // namespace Engine
