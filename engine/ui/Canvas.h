#pragma once
// The root of a tree of UI objects that is drawn and hit-tested as one layer. A root canvas in one of
// the two screen-space modes drives its own rect transform to cover the screen (in canvas units, the
// screen's pixels divided by the scale factor); a world-space canvas is placed like any object. A
// canvas nested under another belongs to that one unless it overrides the sorting.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Rect.h"
#include "engine/scene/Component.h"

namespace Engine {

class IScreenProjector;
class Graphic;
class RectTransform;

class Canvas : public Component {
public:
    Canvas() = default;
    ~Canvas() override;

    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    // Mode and camera. A screen-space-camera canvas without a camera behaves as an overlay.
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    // The camera of the camera and world modes (also the event camera for hit tests). See
    // IScreenProjector on how long it is kept.
    IScreenProjector* GetWorldCamera() const;
    void SetWorldCamera(IScreenProjector* camera);
    float GetPlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);
    // The camera hit tests of this canvas use: none for an overlay.
    IScreenProjector* GetEventCamera() const;

    // Sorting: higher orders are drawn later, on top. A nested canvas uses its root's order unless
    // it overrides the sorting.
    int GetSortingOrder() const;
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool GetOverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }

    // Scale: canvas units per screen pixel (set by a CanvasScaler when there is one).
    float GetScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);

    // Hierarchy.
    bool IsRootCanvas() const;
    Canvas& GetRootCanvas();
    // The canvas that sorts this one's graphics: itself when root or overriding, else its parent's.
    Canvas& GetSortingCanvas();
    RectTransform& GetRectTransform() const;
    // The canvas's place among all loaded objects (scene, then sibling indices from the root): canvases
    // of equal sorting order are drawn, and hit, in this order.
    std::vector<int> GetHierarchyPath() const;

    // The screen area the canvas covers, in pixels.
    Rect GetPixelRect() const;
    // The part of that area a root canvas is placed over, as fractions of it ((0, 0) to (1, 1) unless
    // set): a safe-area fitter on a root canvas narrows it, since placement resets the canvas's anchors.
    void SetPlacementArea(Vec2 anchorMin, Vec2 anchorMax);

    // The graphics drawn by this canvas (excluding nested canvases that override sorting), active and
    // enabled, in drawing order: later ones are drawn over earlier ones.
    std::vector<Graphic*> GetGraphicsInDrawOrder() const;

    // Frame work: scalers, screen-space placement and layout of every active root canvas whose layout
    // was marked since its last pass (see LayoutRebuilder). The frame loop runs it before input is
    // dispatched and again before drawing; tests may call it directly.
    static void UpdateAll();
    void MarkLayoutDirty() { _layoutDirty = true; }
    static void MarkAllLayoutsDirty();               // for what every text reads, such as the default font
    static std::vector<Canvas*> GetActiveCanvases(); // in the order they were enabled
    // Places this root canvas on the screen now (runs its scaler first).
    void UpdatePlacement();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectGraphics(SceneObject& object, std::vector<Graphic*>& out, bool isRoot) const;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    IScreenProjector* _camera = nullptr;
    Handle<HandleTarget> _cameraLife; // empty when the camera is not a HandleTarget
    bool _cameraTracked = false;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
    Vec2 _areaMin{0.0f, 0.0f};
    Vec2 _areaMax{1.0f, 1.0f};
    bool _layoutDirty = true;
};

} // namespace Engine
