#pragma once
// A camera component: a perspective or orthographic view from its object's world position and rotation
// (looking along its forward, +z), with the conversions between world, viewport (0..1 from the
// lower-left) and screen points (pixels from the lower-left), rays through screen points, the planes of
// its view volume, and rendering once into a render texture. The main camera is the first enabled
// camera on an active object tagged "MainCamera"; retagging objects switches it. The cameras are looked
// for in the scenes again only when one is enabled or disabled, so finding the main one is cheap enough
// for every frame and every new marker. It is the UI's
// IScreenProjector, so a canvas can take it as its world camera.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/physics/Ray.h"
#include "engine/render/Plane.h"
#include "engine/scene/Component.h"
#include "engine/ui/IScreenProjector.h"

namespace Engine {

class RenderTexture;

enum class CameraClearMode { Skybox, SolidColour, DepthOnly, Nothing };

class Camera : public Component, public IScreenProjector {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    // Finding cameras (active objects and enabled cameras only, loaded scenes in order).
    static Camera* GetMain();
    // The first camera on an object with that tag ("FruitCamera" and the like).
    static Camera* FindByTag(std::string_view tag);
    static std::vector<Camera*> GetAllCameras();

    // Projection.
    bool IsOrthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float GetFieldOfView() const { return _fieldOfView; }           // vertical, degrees
    void SetFieldOfView(float degrees);                             // clamped to 0.01..179
    float GetOrthographicSize() const { return _orthographicSize; } // half the view height, world units
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float GetNearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float GetFarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }

    // Output: the target texture's size, or the screen's without one.
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    float GetAspect() const;
    Rect GetPixelRect() const override; // (0, 0, pixel width, pixel height)
    Quaternion GetRotation() const override { return GetTransform().GetRotation(); }
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }
    CameraClearMode GetClearMode() const { return _clearMode; }
    void SetClearMode(CameraClearMode mode) { _clearMode = mode; }
    Colour GetBackgroundColour() const { return _background; }
    void SetBackgroundColour(Colour colour) { _background = colour; }
    // Bit i set: objects on layer i are drawn.
    int GetCullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }

    // World points to viewport and screen points as the camera stands now, for converting many points
    // without walking the camera's hierarchy for each; the same results as the camera's own calls.
    class Projection {
    public:
        Vec3 ToViewport(Vec3 world) const;
        Vec3 ToScreen(Vec3 world) const;

    private:
        friend class Camera;
        Quaternion _inverseRotation;
        Vec3 _position;
        bool _orthographic = false;
        float _halfHeight = 0.0f; // world units; per unit of depth in perspective
        float _aspect = 1.0f;
        float _pixelWidth = 0.0f, _pixelHeight = 0.0f;
    };
    Projection GetProjection() const;

    // Conversions. The z of a viewport or screen point is the distance in front of the camera along
    // its forward axis; points behind the camera get a negative z.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const override;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const override;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    // The six planes of the view volume, normals inward: left, right, bottom, top, near, far.
    std::array<Plane, 6> CalculateFrustumPlanes() const;

    // Draws the loaded scenes as this camera sees them into its target texture, or into the screen
    // buffer without one.
    void Render();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 ToCameraSpace(Vec3 world) const;
    Vec3 FromCameraSpace(Vec3 local) const;

    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    CameraClearMode _clearMode = CameraClearMode::Skybox;
    Colour _background{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int _cullingMask = ~0;
    std::shared_ptr<RenderTexture> _target;
};

} // namespace Engine
