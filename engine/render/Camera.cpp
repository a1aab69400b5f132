/*
 * Finds the scene's cameras and converts points between world, viewport and screen. The camera
 * list is shared by all cameras and rebuilt only when a query finds it marked stale. World points
 * go into camera space, then to the viewport and then to pixels, and the way back reverses these
 * steps. Rays and frustum planes are derived from the same field of view or orthographic size, so
 * they agree with the point conversions.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneRegistry.h"

namespace Engine {
namespace {
constexpr float DegToRad = 3.14159265f / 180.0f;

// Keeps a division by the depth finite for points on the camera's plane.
float SafeDepth(float z) {
    constexpr float tiny = 1e-7f;
    // The sign survives, so a point just behind the camera stays behind: -1e-8 becomes -1e-7,
    // while exactly 0 counts as in front and becomes 1e-7.
    if (std::fabs(z) >= tiny) return z;
    return z < 0.0f ? -tiny : tiny;
}

// The enabled cameras of the loaded scenes in order, as found after the last camera was enabled or
// disabled (objects moved between scenes since keep their old place).
struct CameraList {
    std::vector<Camera*> cameras;
    // Starts true so that the first query searches the scenes.
    bool stale = true;
};
CameraList& Cameras() {
    static CameraList list;
    return list;
}

std::vector<Camera*> FindAllCameras() {
    std::vector<Camera*> cameras;
    SceneRegistry& registry = SceneRegistry::Instance();
    auto collect = [&](Scene& scene) {
        for (SceneObject* root : scene.GetRootObjects()) {
            for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
                if (camera->IsEnabled()) cameras.push_back(camera);
            }
        }
    };
    for (Scene* scene : registry.GetLoadedScenes())
        collect(*scene);
    // Searched last, so on equal tags a camera in a loaded scene is found before one that outlives
    // scene changes.
    collect(registry.GetDontDestroyOnLoadScene());
    return cameras;
}
} // namespace

std::vector<Camera*> Camera::GetAllCameras() {
    CameraList& list = Cameras();
    if (list.stale) {
        list.cameras = FindAllCameras();
        list.stale = false;
    }
    // Returns a copy, so a caller can enable or disable cameras while looping over it without
    // upsetting the loop. The pointers are not owned.
    return list.cameras;
}

void Camera::OnEnable() {
    // Only sets the flag and leaves the search to the next query, so enabling many cameras in a
    // row costs one search.
    Cameras().stale = true;
}
void Camera::OnDisable() {
    Cameras().stale = true;
}

Camera* Camera::FindByTag(std::string_view tag) {
    for (Camera* camera : GetAllCameras()) {
        // Tags are compared on every call and not cached, which is why retagging needs no stale
        // mark.
        if (camera->GetSceneObject().CompareTag(tag)) return camera;
    }
    return nullptr;
}

Camera* Camera::GetMain() {
    return FindByTag(MainCameraTag);
}

void Camera::SetFieldOfView(float degrees) {
    // At 180 degrees the tangent of the half angle would grow without bound, and at 0 the view
    // height would be zero and projecting would divide by it.
    _fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

int Camera::GetPixelWidth() const {
    return _target ? _target->GetWidth() : Screen::GetWidth();
}
int Camera::GetPixelHeight() const {
    return _target ? _target->GetHeight() : Screen::GetHeight();
}

Rect Camera::GetPixelRect() const {
    return {0.0f, 0.0f, static_cast<float>(GetPixelWidth()), static_cast<float>(GetPixelHeight())};
}

float Camera::GetAspect() const {
    int h = GetPixelHeight();
    // A target without height counts as square, which avoids a division by zero.
    return h > 0 ? static_cast<float>(GetPixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vec3 Camera::ToCameraSpace(Vec3 world) const {
    const Transform& t = GetTransform();
    return t.GetRotation().Inverse() * (world - t.GetPosition());
}

Vec3 Camera::FromCameraSpace(Vec3 local) const {
    const Transform& t = GetTransform();
    // The reverse of the world to camera step: rotate first, then add the position.
    return t.GetPosition() + t.GetRotation() * local;
}

Camera::Projection Camera::GetProjection() const {
    Projection projection;
    const Transform& t = GetTransform();
    projection._inverseRotation = t.GetRotation().Inverse();
    projection._position = t.GetPosition();
    projection._orthographic = _orthographic;
    // The unit differs by mode: orthographic size 5 is 5 world units at any depth, while a 60
    // degree view stores tan(30) = 0.577 per unit of depth. ToViewport multiplies by the depth
    // accordingly. The result is a snapshot, so fetch a new one after the camera moves or changes.
    projection._halfHeight = _orthographic ? _orthographicSize : std::tan(_fieldOfView * 0.5f * DegToRad);
    projection._aspect = GetAspect();
    projection._pixelWidth = static_cast<float>(GetPixelWidth());
    projection._pixelHeight = static_cast<float>(GetPixelHeight());
    return projection;
}

Vec3 Camera::Projection::ToViewport(Vec3 world) const {
    Vec3 c = _inverseRotation * (world - _position);
    // In a 60 degree view, a point 10 ahead and 2.887 up has halfH 5.774 and lands at viewport y
    // 0.75. Behind the camera halfH turns negative and mirrors x and y, so callers must check the
    // sign of z before using them.
    float halfH = _orthographic ? _halfHeight : _halfHeight * SafeDepth(c.z);
    float halfW = halfH * _aspect;
    return {0.5f + 0.5f * c.x / halfW, 0.5f + 0.5f * c.y / halfH, c.z};
}

Vec3 Camera::Projection::ToScreen(Vec3 world) const {
    Vec3 viewport = ToViewport(world);
    return {viewport.x * _pixelWidth, viewport.y * _pixelHeight, viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    return GetProjection().ToViewport(world);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // The viewport z is the depth at which the point is placed. In perspective a z of 0 gives the
    // camera's own position whatever x and y are; in orthographic mode z only shifts the point
    // along the forward axis.
    float halfH = _orthographic ? _orthographicSize : std::tan(_fieldOfView * 0.5f * DegToRad) * viewport.z;
    float halfW = halfH * GetAspect();
    Vec3 c{(viewport.x - 0.5f) * 2.0f * halfW, (viewport.y - 0.5f) * 2.0f * halfH, viewport.z};
    return FromCameraSpace(c);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(GetPixelWidth()),
            viewport.y * static_cast<float>(GetPixelHeight()), viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / static_cast<float>(GetPixelWidth()), screen.y / static_cast<float>(GetPixelHeight()),
            screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return GetProjection().ToScreen(world);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, _near});
    // Perspective rays spread from the camera's position through the near plane, so the near
    // distance must be above zero to give a direction. Orthographic rays all run parallel to
    // forward. Ray normalizes the direction.
    Vec3 direction = _orthographic ? GetTransform().Forward() : nearPoint - GetTransform().GetPosition();
    return Ray(nearPoint, direction);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // The depth of 0 is only a filler, since ViewportPointToRay puts in the near distance.
    Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return ViewportPointToRay({v.x, v.y});
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
    // Planes in camera space (x right, y up, z forward), then carried into the world.
    std::array<Plane, 6> local;
    if (_orthographic) {
        float halfH = _orthographicSize, halfW = halfH * GetAspect();
        // A point p is inside where Dot(normal, p) + distance is not negative for all six planes.
        // The left plane thus reads x + halfW >= 0 and the near plane z - near >= 0.
        local = {Plane({1, 0, 0}, halfW),  Plane({-1, 0, 0}, halfW), Plane({0, 1, 0}, halfH),
                 Plane({0, -1, 0}, halfH), Plane({0, 0, 1}, -_near), Plane({0, 0, -1}, _far)};
    } else {
        float tanY = std::tan(_fieldOfView * 0.5f * DegToRad), tanX = tanY * GetAspect();
        // The side planes pass through the camera, hence distance 0. The left one keeps x + z *
        // tanX >= 0, so its limit widens with depth.
        local = {Plane(Vec3{1, 0, tanX}.Normalized(), 0),
                 Plane(Vec3{-1, 0, tanX}.Normalized(), 0),
                 Plane(Vec3{0, 1, tanY}.Normalized(), 0),
                 Plane(Vec3{0, -1, tanY}.Normalized(), 0),
                 Plane({0, 0, 1}, -_near),
                 Plane({0, 0, -1}, _far)};
    }
    const Transform& t = GetTransform();
    Quaternion rotation = t.GetRotation();
    Vec3 position = t.GetPosition();
    std::array<Plane, 6> world;
    for (std::size_t i = 0; i < local.size(); ++i) {
        Vec3 n = rotation * local[i].normal;
        // Moving the plane with the camera shifts its distance by the position along the new
        // normal. For an unrotated camera at z = 10 with near 0.3, the near plane's distance
        // becomes -0.3 - 10 = -10.3, which means z >= 10.3.
        world[i] = Plane(n, local[i].distance - Vec3::Dot(n, position));
    }
    return world;
}

void Camera::Render() {
    RenderPipeline::Render(*this);
}

} // namespace Engine
