#pragma once
// A scroll view: the content rectangle moves inside the viewport as the player drags it, along the
// allowed axes. Released, it glides on (inertia) and, past an edge, springs back (elastic) or is held
// at the edge (clamped). The normalised position runs from 0 (left or bottom) to 1 (right or top).
// The drag handlers are virtual so that a subclass can route drags elsewhere (a list inside a list).

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"

namespace Engine {

class RectTransform;
class SceneObject;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Parts. Without a viewport the scroll view's own rectangle is the viewport.
    RectTransform* GetContent() const;
    void SetContent(RectTransform* content);
    RectTransform& GetViewport() const;
    void SetViewport(RectTransform* viewport);
    // Templates: child paths of the parts, resolved when the scroll view wakes.
    void SetContentPath(std::string path) { _contentPath = std::move(path); }
    void SetViewportPath(std::string path) { _viewportPath = std::move(path); }

    // Behaviour.
    bool GetHorizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool GetVertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float GetElasticity() const { return _elasticity; } // seconds to spring back
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool GetInertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    float GetDecelerationRate() const { return _decelerationRate; } // share of speed kept per second
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }

    // Position.
    Vec2 GetNormalizedPosition() const {
        return {GetHorizontalNormalizedPosition(), GetVerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vec2 position);
    float GetHorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float GetVerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }
    Vec2 GetVelocity() const { return _velocity; } // canvas units per second
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    // Pointer events.
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    // Raised with the normalised position whenever the content or the bounds moved in a frame.
    Event<Vec2> OnValueChanged;

protected:
    void Awake() override;
    void LateUpdate() override; // inertia, springing back, change notification
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min;
        Vec2 max;
        Vec2 Size() const { return max - min; }
        Vec2 Centre() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdatePrevious();

    Handle<SceneObject> _content;
    Handle<SceneObject> _viewport;
    std::string _contentPath;
    std::string _viewportPath;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;

    Vec2 _velocity{};
    bool _dragging = false;
    Vec2 _pointerStartLocal{};
    Vec2 _contentStartPosition{};
    mutable Bounds _viewBounds{};
    mutable Bounds _contentBounds{};
    Bounds _previousViewBounds{};
    Bounds _previousContentBounds{};
    Vec2 _previousPosition{};
    bool _hasPrevious = false;
};

} // namespace Engine
