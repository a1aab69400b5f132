/*
 * Moves a content rectangle inside a viewport by writing its anchored position. Both rectangles
 * are measured as boxes in the viewport's local space, and those cached boxes feed the edge
 * correction and the normalised position, so they must be refreshed before use. Drag events place
 * the content directly from the pointer. LateUpdate then glides or springs it once released,
 * estimates the velocity while a drag lasts, and compares the result with the previous frame's
 * record to decide whether to raise the change event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ChildReference.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
// The const overload also takes temporaries, such as the result of Size().
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far the content moves when pulled `overStretch` past an edge: less and less the further it is.
float RubberDelta(float overStretch, float viewSize) {
    float sign = overStretch < 0.0f ? -1.0f : 1.0f;
    // The result approaches viewSize but stays below it. For a stretch of 100 in a view of 200:
    // 100 * 0.55 / 200 is 0.275, 1 - 1 / 1.275 is about 0.216, and the content moves about 43.
    return (1.0f - (1.0f / ((std::fabs(overStretch) * 0.55f / viewSize) + 1.0f))) * viewSize * sign;
}

// A critically damped spring towards target (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the elasticity is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has reached or passed the target; the output then lands on it and the
    // velocity becomes zero.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

} // namespace

// A path that resolves to nothing leaves the part assigned earlier in place.
void ScrollRect::Awake() {
    if (!_contentPath.empty()) {
        if (SceneObject* content = ChildReference::Resolve(GetSceneObject(), _contentPath, "Content"))
            _content = content;
    }
    if (!_viewportPath.empty()) {
        if (SceneObject* viewport = ChildReference::Resolve(GetSceneObject(), _viewportPath, "Viewport"))
            _viewport = viewport;
    }
}

// Although const, this can change the content object, since Ensure swaps in a rect transform when
// it has a plain one.
RectTransform* ScrollRect::GetContent() const {
    SceneObject* content = _content.Get();
    return content ? &RectTransform::Ensure(*content) : nullptr;
}

void ScrollRect::SetContent(RectTransform* content) {
    _content = content ? &content->GetSceneObject() : nullptr;
    // Dropping the record makes the next LateUpdate take a new baseline without raising the change
    // event.
    _hasPrevious = false;
}

RectTransform& ScrollRect::GetViewport() const {
    SceneObject* viewport = _viewport.Get();
    return RectTransform::Ensure(viewport ? *viewport : GetSceneObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport ? &viewport->GetSceneObject() : nullptr;
    _hasPrevious = false;
}

// Const because it writes just the mutable caches. The content's world corners are brought into
// the viewport's space, so its scale and rotation are included in the box.
void ScrollRect::UpdateBounds() const {
    RectTransform& view = GetViewport();
    Rect viewRect = view.GetRect();
    _viewBounds = {viewRect.Min(), viewRect.Max()};
    RectTransform* content = GetContent();
    if (!content) {
        _contentBounds = {};
        return;
    }
    // Starting from reversed extremes lets the first corner replace both values.
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (Vec3 corner : content->GetWorldCorners()) {
        Vec2 local = view.InverseTransformPoint(corner).XY();
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    // Content smaller than the view counts as filling it, placed by its pivot.
    Vec2 size = max - min;
    Vec2 centre = (min + max) * 0.5f;
    Vec2 excess = _viewBounds.Size() - size;
    Vec2 pivot = content->GetPivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (At(excess, axis) > 0.0f) {
            // With a view from -50 to 50 and content from -10 to 50 with pivot 1, the excess is
            // 40, so the centre moves from 20 to 0 and the box becomes -50 to 50. Top-aligned
            // content that is too short thus needs no correction.
            At(centre, axis) -= At(excess, axis) * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(_viewBounds.Size(), axis);
        }
    }
    _contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// The correction that, added after moving the content by delta, closes a gap at a view edge. With
// a view of 0 to 100 and content of 0 to 300, a delta of 20 leaves a gap of 20 at the left and
// gives -20. Small content has been widened to the view, so at most one edge per axis shows a gap.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (_movementType == MovementType::Unrestricted) return offset;
    Vec2 min = _contentBounds.min + delta;
    Vec2 max = _contentBounds.max + delta;
    if (_horizontal) {
        float minOffset = _viewBounds.min.x - min.x;
        float maxOffset = _viewBounds.max.x - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (_vertical) {
        float maxOffset = _viewBounds.max.y - max.y;
        float minOffset = _viewBounds.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* content = GetContent();
    if (!content) return;
    Vec2 current = content->GetAnchoredPosition();
    // A switched-off axis keeps its present value, whatever the caller worked out for it.
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position != current) {
        content->SetAnchoredPosition(position);
        // Keeps the cached boxes in step with the move, as later steps in the same call chain read
        // them.
        UpdateBounds();
    }
}

float ScrollRect::GetHorizontalNormalizedPosition() const {
    UpdateBounds();
    float hidden = _contentBounds.Size().x - _viewBounds.Size().x;
    // With nothing hidden the division below has no meaning, so the answer is one end or the
    // other.
    if (hidden <= 0.001f) return _viewBounds.min.x > _contentBounds.min.x ? 1.0f : 0.0f;
    // With a view of 0 to 100 and content of -50 to 250, 200 units are hidden and 50 of them lie
    // to the left, giving 0.25.
    return (_viewBounds.min.x - _contentBounds.min.x) / hidden;
}

float ScrollRect::GetVerticalNormalizedPosition() const {
    UpdateBounds();
    float hidden = _contentBounds.Size().y - _viewBounds.Size().y;
    if (hidden <= 0.001f) return _viewBounds.min.y > _contentBounds.min.y ? 1.0f : 0.0f;
    return (_viewBounds.min.y - _contentBounds.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalizedPositionOnAxis(position.x, 0);
    SetNormalizedPositionOnAxis(position.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = GetContent();
    if (!content) return;
    UpdateBounds();
    float hidden = At(_contentBounds.Size(), axis) - At(_viewBounds.Size(), axis);
    // The reverse of the getters: for 0.25 with 200 hidden and a view starting at 0, the content's
    // lower edge belongs at -50. The anchored position then shifts by the distance between that
    // and the present edge.
    float contentMin = At(_viewBounds.min, axis) - value * hidden;
    Vec2 anchored = content->GetAnchoredPosition();
    float target = At(anchored, axis) + contentMin - At(_contentBounds.min, axis);
    if (std::fabs(At(anchored, axis) - target) > 0.01f) {
        At(anchored, axis) = target;
        // Written directly rather than through SetContentAnchoredPosition, so it also works on an
        // axis switched off for dragging.
        content->SetAnchoredPosition(anchored);
        // Otherwise leftover inertia would carry the content away from the requested position.
        At(_velocity, axis) = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Pressing on a gliding view stops it, even if no drag follows.
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !GetContent()) return;
    UpdateBounds();
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(GetViewport(), data.position,
                                                                          data.GetPressEventCamera());
    _pointerStartLocal = local.value_or(Vec2{});
    // The drag is measured from this fixed start instead of adding up steps, so the content
    // returns to its place when the pointer does.
    _contentStartPosition = GetContent()->GetAnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !IsActiveAndEnabled() || !GetContent()) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(GetViewport(), data.position,
                                                                          data.GetPressEventCamera());
    if (!local) return;
    UpdateBounds();
    Vec2 position = _contentStartPosition + (*local - _pointerStartLocal);
    // The cached bounds describe the content where it is now, so the offset is asked for relative
    // to the current position.
    Vec2 offset = CalculateOffset(position - GetContent()->GetAnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        // The offset has already pulled the content back to the edge; this lets part of the
        // stretch through again. Pulled 100 past the left edge of a 200 wide view, the offset is
        // -100 and the content ends about 43 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, _viewBounds.Size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, _viewBounds.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, and LateUpdate uses it for the glide.
    _dragging = false;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = GetContent();
    if (!content) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!_dragging && dt > 0.0f && (offset != Vec2{} || _velocity != Vec2{})) {
        Vec2 position = content->GetAnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring takes over from inertia on that axis, starting from the
            // current velocity so the motion stays continuous.
            if (_movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = At(_velocity, axis);
                float current = At(content->GetAnchoredPosition(), axis);
                At(position, axis) = SmoothDamp(current, current + At(offset, axis), speed, _elasticity, dt);
                // Speeds below one unit per second are cut to zero so that the motion comes to an
                // end.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                At(_velocity, axis) = speed;
            } else if (_inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135,
                // two half-second frames each keep about 0.367, which together is 0.135.
                At(_velocity, axis) *= std::pow(_decelerationRate, dt);
                if (std::fabs(At(_velocity, axis)) < 1.0f) At(_velocity, axis) = 0.0f;
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0.0f;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // The glide may have run past an edge in this step, so the new position is corrected
            // before it is written.
            offset = CalculateOffset(position - content->GetAnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && dt > 0.0f && _hasPrevious) {
        // The previous position dates from the last recorded change, so this must run before
        // UpdatePrevious overwrites it.
        Vec2 newVelocity = (content->GetAnchoredPosition() - _previousPosition) / dt;
        // Blends towards the newest speed to even out jerky pointer input: a 0.02 second frame
        // takes 20% of it, and frames of 0.1 seconds or more take it whole.
        _velocity = Vec2::Lerp(_velocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    if (!_hasPrevious || _viewBounds != _previousViewBounds || _contentBounds != _previousContentBounds ||
        content->GetAnchoredPosition() != _previousPosition) {
        bool notify = _hasPrevious;
        // Recorded before the event is raised, so content moved by a handler shows up as a change
        // in the next LateUpdate.
        UpdatePrevious();
        if (notify) OnValueChanged.Raise(GetNormalizedPosition());
    }
}

void ScrollRect::UpdatePrevious() {
    RectTransform* content = GetContent();
    _previousPosition = content ? content->GetAnchoredPosition() : Vec2{};
    _previousViewBounds = _viewBounds;
    _previousContentBounds = _contentBounds;
    _hasPrevious = true;
}

} // namespace Engine
