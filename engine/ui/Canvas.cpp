/*
 * Keeps a list of enabled canvases and, in UpdateAll, places the active root ones on the screen
 * and then lays out those marked dirty. A canvas joins the list in OnEnable and leaves it in
 * OnDisable or its destructor. Placement runs the scaler first, since the rect's size and scale
 * both derive from the factor it sets. Setters of mode, camera, plane distance and area place an
 * active root again at once; on another canvas they just store the value.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IScreenProjector.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFrame.h"

namespace Engine {
namespace {

// Non-owning pointers in the order of enabling, so a canvas has to be removed before it is gone.
// The function-local static is built on first use, whatever the initialisation order of other
// files.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void Unregister(Canvas* canvas) {
    std::erase(Enabled(), canvas);
}

} // namespace

// Covers a canvas destroyed while still listed; erasing one that has already left the list does
// nothing.
Canvas::~Canvas() {
    Unregister(this);
}

void Canvas::Awake() {
    RectTransform::Ensure(GetSceneObject());
}

void Canvas::OnEnable() {
    // A second entry would make UpdateAll place the same canvas twice per call.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
    UIFrame::EnsureHooked();
    LayoutRebuilder::ListenToHierarchy();
    // The layout waits for the next UpdateAll, but a root is placed right away so that its rect is
    // usable before then.
    _layoutDirty = true;
    if (IsRootCanvas()) UpdatePlacement();
}

void Canvas::OnDisable() {
    Unregister(this);
}

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    if (IsActiveAndEnabled() && IsRootCanvas()) UpdatePlacement();
}

IScreenProjector* Canvas::GetWorldCamera() const {
    // Once a tracked camera is gone, _camera dangles, so the handle is asked first. An untracked
    // camera is returned as stored and must outlive its use here.
    if (_cameraTracked && !_cameraLife) return nullptr;
    return _camera;
}

void Canvas::SetWorldCamera(IScreenProjector* camera) {
    _camera = camera;
    // Casting a null camera gives null, so clearing the camera also ends the tracking.
    auto* target = dynamic_cast<HandleTarget*>(camera);
    _cameraLife = Handle<HandleTarget>(target);
    _cameraTracked = target != nullptr;
    if (IsActiveAndEnabled() && IsRootCanvas()) UpdatePlacement();
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    if (IsActiveAndEnabled() && IsRootCanvas()) UpdatePlacement();
}

// Reads the root's mode and camera, so those set on a nested canvas have no effect here. A
// camera-mode root without a camera also yields null, which makes it behave as an overlay.
IScreenProjector* Canvas::GetEventCamera() const {
    const Canvas& sorting = const_cast<Canvas*>(this)->GetRootCanvas();
    if (sorting._renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return sorting.GetWorldCamera();
}

int Canvas::GetSortingOrder() const {
    Canvas& sorting = const_cast<Canvas*>(this)->GetSortingCanvas();
    return sorting._sortingOrder;
}

void Canvas::SetScaleFactor(float factor) {
    // The negated comparison rejects NaN as well as zero and negatives; UpdatePlacement divides by
    // this factor.
    if (!(factor > 0.0f) || !std::isfinite(factor))
        throw std::invalid_argument("Canvas scale factor must be positive");
    _scaleFactor = factor;
}

bool Canvas::IsRootCanvas() const {
    SceneObject* parent = GetSceneObject().GetParent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

// Climbs to the top and keeps the last match, so the outermost canvas wins: from C under B under
// A, root becomes B, then A. Canvases above on inactive objects are passed over.
Canvas& Canvas::GetRootCanvas() {
    Canvas* root = this;
    for (SceneObject* object = GetSceneObject().GetParent(); object; object = object->GetParent()) {
        if (auto* canvas = object->GetComponent<Canvas>(); canvas && object->IsActiveInHierarchy())
            root = canvas;
    }
    return *root;
}

Canvas& Canvas::GetSortingCanvas() {
    if (_overrideSorting) return *this;
    SceneObject* parent = GetSceneObject().GetParent();
    Canvas* above = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    return above ? above->GetSortingCanvas() : *this;
}

RectTransform& Canvas::GetRectTransform() const {
    return RectTransform::Ensure(GetSceneObject());
}

// Collected from the leaf up, then reversed so that the scene compares first. Sibling 2 under root
// object 0 in scene 1 collects 2, 0, 1 and returns {1, 0, 2}. A parent's path is a prefix of its
// child's, so the parent sorts first.
std::vector<int> Canvas::GetHierarchyPath() const {
    std::vector<int> path;
    for (const SceneObject* object = &GetSceneObject(); object; object = object->GetParent()) {
        path.push_back(object->GetSiblingIndex());
    }
    auto scenes = SceneRegistry::Instance().GetLoadedScenes(); // the survivor scene counts as the last
    auto found = std::find(scenes.begin(), scenes.end(), GetSceneObject().GetScene());
    path.push_back(static_cast<int>(found - scenes.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

void Canvas::SetPlacementArea(Vec2 anchorMin, Vec2 anchorMax) {
    _areaMin = anchorMin;
    _areaMax = anchorMax;
    if (IsActiveAndEnabled() && IsRootCanvas()) UpdatePlacement();
}

Rect Canvas::GetPixelRect() const {
    const Canvas& root = const_cast<Canvas*>(this)->GetRootCanvas();
    if (root._renderMode == RenderMode::ScreenSpaceCamera) {
        if (IScreenProjector* camera = root.GetWorldCamera()) return camera->GetPixelRect();
    }
    return Screen::GetPixelRect();
}

std::vector<Graphic*> Canvas::GetGraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    if (GetSceneObject().IsActiveInHierarchy()) CollectGraphics(GetSceneObject(), out, true);
    return out;
}

void Canvas::CollectGraphics(SceneObject& object, std::vector<Graphic*>& out, bool isRoot) const {
    if (!object.IsActiveSelf() || object.IsDestroyed()) return;
    // The starting canvas is exempt, or an overriding canvas would collect nothing of its own. A
    // disabled nested canvas does not cut off its subtree; its graphics are collected here.
    if (!isRoot) {
        if (auto* nested = object.GetComponent<Canvas>();
            nested && nested->IsEnabled() && nested->_overrideSorting)
            return;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsEnabled()) out.push_back(graphic);
    }
    // Children follow their parent's own graphics, which draws them over it.
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        CollectGraphics(*object.GetChild(i), out, false);
}

void Canvas::UpdatePlacement() {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled()) scaler->Apply(*this);
    RenderMode mode = _renderMode;
    IScreenProjector* camera = GetWorldCamera();
    if (mode == RenderMode::WorldSpace) return;
    // Only the local copy changes, so the canvas returns to camera mode once it has a camera.
    if (mode == RenderMode::ScreenSpaceCamera && !camera) mode = RenderMode::ScreenSpaceOverlay;

    RectTransform& rect = GetRectTransform();
    const Rect whole = GetPixelRect();
    // For a whole area of 1000 by 800 at the origin and fractions (0, 0.1) to (1, 1), y runs from
    // 80 to 800.
    const Rect pixels =
        Rect::MinMax({whole.x + whole.width * _areaMin.x, whole.y + whole.height * _areaMin.y},
                     {whole.x + whole.width * _areaMax.x, whole.y + whole.height * _areaMax.y});
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    // The size is in canvas units and the scale turns it back into pixels: 1920 pixels at factor 2
    // give 960 units, drawn at scale 2.
    rect.SetSizeDelta(pixels.Size() / _scaleFactor);
    if (mode == RenderMode::ScreenSpaceOverlay) {
        rect.SetLocalScale({_scaleFactor, _scaleFactor, _scaleFactor});
        rect.SetRotation(Quaternion::Identity());
        rect.SetPosition({pixels.Center().x, pixels.Center().y, 0.0f});
        // A root under a scaled parent still spans the screen.
        Vec3 lossy = rect.GetLossyScale();
        if (lossy.x != _scaleFactor && lossy.x != 0.0f) {
            // Under a parent scaled by 2, a factor of 1.5 gives a lossy scale of 3, so fix is 0.5
            // and the local scale becomes 0.75. The x ratio is applied to all three axes.
            float fix = _scaleFactor / lossy.x;
            rect.SetLocalScale(rect.GetLocalScale() * fix);
        }
        return;
    }
    Vec2 centre = pixels.Center();
    Vec3 origin = camera->ScreenToWorldPoint({centre.x, centre.y, _planeDistance});
    // Projecting two points one pixel apart measures the world length of a pixel at the plane
    // distance. At 0.01 per pixel and factor 2, a canvas unit must span 0.02 in the world.
    Vec3 step = camera->ScreenToWorldPoint({centre.x + 1.0f, centre.y, _planeDistance});
    float worldPerPixel = (step - origin).Magnitude();
    float scale = worldPerPixel * _scaleFactor;
    rect.SetRotation(camera->GetRotation());
    rect.SetPosition(origin);
    Vec3 lossy = rect.GetLossyScale();
    Vec3 local = rect.GetLocalScale();
    // Multiplying by wanted over current scale cancels whatever the parents contribute; a zero
    // scale is left alone to avoid the division.
    if (lossy.x != 0.0f) rect.SetLocalScale(local * (scale / lossy.x));
}

// Returns a copy, so canvases enabled or disabled during UpdateAll do not disturb its loop.
std::vector<Canvas*> Canvas::GetActiveCanvases() {
    std::vector<Canvas*> result;
    for (Canvas* canvas : Enabled()) {
        if (canvas->IsActiveAndEnabled()) result.push_back(canvas);
    }
    return result;
}

void Canvas::MarkAllLayoutsDirty() {
    for (Canvas* canvas : Enabled())
        canvas->_layoutDirty = true;
}

void Canvas::UpdateAll() {
    for (Canvas* canvas : GetActiveCanvases()) {
        if (!canvas->IsRootCanvas()) continue;
        // Runs even when the layout is clean, to follow changes of screen size or camera, and
        // before the rebuild so that layout works from the current root size.
        canvas->UpdatePlacement();
        if (!canvas->_layoutDirty) continue;
        // A pass that moves or resizes anything marks the canvas again, so a layout runs until a pass
        // finds it settled, as when it ran every frame.
        canvas->_layoutDirty = false;
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->GetRectTransform());
    }
}

} // namespace Engine
