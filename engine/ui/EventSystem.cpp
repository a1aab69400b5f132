/*
 * Keeps one PointerEventData per finger or mouse and advances it once per Process call. For each
 * pointer the flow is raycast, then press and release, then drag, with the state carried in the
 * map from frame to frame. Handlers run in the middle of this and may destroy objects or disable
 * the system, so targets are read again from their handles and the enabled state is checked
 * between steps. A static list of enabled systems, newest last, decides which one is current.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventHandlers.h"
#include "engine/ui/UIFrame.h"

namespace Engine {
namespace {

std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> systems;
    return systems;
}

struct SortedHit {
    RaycastResult hit;
    int modeRank; // 0 overlay, 1 through a camera
    std::vector<int> path;
};

// Each criterion counts only when the earlier ones tie, so an overlay hit with sorting order 0
// still beats a camera hit with order 5. Paths compare element by element: {0, 2} lies above {0,
// 1}, and so does {0, 1, 0}, which puts a nested canvas above its parent.
bool DrawnAbove(const SortedHit& a, const SortedHit& b) {
    if (a.modeRank != b.modeRank) return a.modeRank < b.modeRank;
    if (a.hit.sortingOrder != b.hit.sortingOrder) return a.hit.sortingOrder > b.hit.sortingOrder;
    if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
    if (a.path != b.path) return a.path > b.path;
    return a.hit.depth > b.hit.depth;
}

} // namespace

EventSystem::~EventSystem() {
    // Leaves no dangling pointer in the static list for GetCurrent to return.
    std::erase(Enabled(), this);
}

EventSystem* EventSystem::GetCurrent() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

void EventSystem::OnEnable() {
    // Removing first prevents a duplicate entry and moves a system that is enabled again to the
    // back, where GetCurrent looks.
    std::erase(Enabled(), this);
    Enabled().push_back(this);
    UIFrame::EnsureHooked();
}

// A handler can trigger this while ProcessPointer still holds a reference into the map, so
// clearing at that moment would destroy the state in use.
void EventSystem::OnDisable() {
    std::erase(Enabled(), this);
    if (!_processing) _pointers.clear(); // else Process drops them once the handlers are done
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<SortedHit> sorted;
    for (Canvas* canvas : Canvas::GetActiveCanvases()) {
        auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->IsActiveAndEnabled()) continue;
        std::vector<RaycastResult> hits;
        raycaster->Raycast(screenPoint, hits);
        if (hits.empty()) continue;
        // Hits rank by the canvas that governs sorting, which may differ from the one that was
        // raycast.
        Canvas& sorting = canvas->GetSortingCanvas();
        int modeRank = sorting.GetRootCanvas().GetEventCamera() ? 1 : 0;
        std::vector<int> path = sorting.GetHierarchyPath();
        for (RaycastResult& hit : hits)
            sorted.push_back({std::move(hit), modeRank, path});
    }
    // Hits that tie on every criterion keep the order in which the raycasters reported them.
    std::stable_sort(sorted.begin(), sorted.end(), DrawnAbove);
    std::vector<RaycastResult> result;
    result.reserve(sorted.size());
    for (SortedHit& entry : sorted)
        result.push_back(std::move(entry.hit));
    return result;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data && data->pointerCurrentRaycast.IsValid();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

void EventSystem::Process() {
    if (!IsActiveAndEnabled()) return;
    const Input& input = Input::Instance();
    std::set<int> seen;
    _processing = true;
    for (const Touch& touch : input.GetTouches()) {
        // An earlier pointer's handler may have disabled the system; the remaining touches are
        // then not delivered.
        if (!IsActiveAndEnabled()) break;
        seen.insert(touch.fingerId);
        bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        ProcessPointer(touch.fingerId, touch.position, touch.phase == TouchPhase::Began, released);
    }
    if (input.IsMousePresent() && IsActiveAndEnabled()) {
        seen.insert(PointerEventData::kMousePointerId);
        ProcessPointer(PointerEventData::kMousePointerId, input.GetMousePosition(),
                       input.GetMouseButtonDown(0), input.GetMouseButtonUp(0));
    }
    _processing = false;
    if (!IsActiveAndEnabled()) {
        _pointers.clear();
        return;
    }
    // A finger that lifted this frame was still reported, so its entry survives until the next
    // call, where it is no longer seen.
    std::erase_if(_pointers, [&](const auto& entry) { return !seen.contains(entry.first); });
}

void EventSystem::ProcessPointer(int pointerId, Vec2 position, bool pressed, bool released) {
    auto [it, created] = _pointers.try_emplace(pointerId);
    // This reference stays valid throughout the call, because std::map does not move its elements
    // and OnDisable postpones clearing.
    PointerEventData& data = it->second;
    data.pointerId = pointerId;
    // A new or freshly pressed pointer has no meaningful previous position, so its delta is zero
    // and the jump to the press point cannot count as dragging. Otherwise, moving from (10, 10) to
    // (13, 14) gives (3, 4).
    data.delta = (created || pressed) ? Vec2{} : position - data.position;
    data.position = position;
    std::vector<RaycastResult> hits = RaycastAll(position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    data.pointerEnter = data.pointerCurrentRaycast.object;
    ProcessPress(data, pressed, released);
    if (!released && IsActiveAndEnabled()) ProcessDrag(data);
}

// Both flags can be set in one frame for a quick tap; the two blocks then run in order and deliver
// down, up and click together.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    SceneObject* over = data.pointerCurrentRaycast.object.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        // Set before the potential-drag handlers run, so that one of them can turn the threshold
        // off for this press.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        SceneObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // An object that handles clicks but not pointer down must still be remembered as pressed,
        // or the release could not match it.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        data.pointerPress = press;
        data.rawPointerPress = over;
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (SceneObject* drag = data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
        }
    }
    if (released) {
        SceneObject* press = data.pointerPress.Get();
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // A click needs the release to resolve to the object that was pressed. Pressing a button's
        // label and releasing on its background still counts when both lead to the same handler.
        if (press && press == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        // The handle is read only now, since the up or click handlers may have destroyed the
        // dragged object.
        if (SceneObject* drag = data.pointerDrag.Get(); drag && data.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        data.dragging = false;
        data.pointerDrag = nullptr;
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    SceneObject* drag = data.pointerDrag.Get();
    if (!drag || data.delta.SqrMagnitude() <= 0.0f) return;
    if (!data.dragging) {
        // Squared lengths avoid a square root. With a threshold of 10, a move from (0, 0) to (6,
        // 8) gives 100 and starts the drag, while (6, 7) gives 85 and does not.
        bool beyond = !data.useDragThreshold ||
                      (data.pressPosition - data.position).SqrMagnitude() >= _dragThreshold * _dragThreshold;
        if (!beyond) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // A pressed object other than the dragged one gets its pointer up now and loses the click.
    // When they are the same object, the press stays and releasing over it can still click.
    if (SceneObject* press = data.pointerPress.Get(); press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // The begin-drag and up handlers may have destroyed the target, so it is fetched again before
    // the drag is delivered.
    if ((drag = data.pointerDrag.Get())) {
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

} // namespace Engine
