#pragma once
// The camera side of photo mode: which guests the camera sees, its zoom, and the photo itself. It works
// through the camera on its own object or, without one, the nearest camera above it once parented.

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec3.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/render/Plane.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class Texture;
class Transform;
} // namespace Engine

namespace Quillmere {

class BirdEntity;
class BirdEntityManager;

class PhotoCameraBehaviour : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<PhotoCameraBehaviour> {};

    // The guests in view, nearest first, each once. A walk takes the view volume and the order by
    // distance when it begins and tests each guest's bounds only when it reaches it, so asking for the
    // first guest in view stops there.
    class BirdsInView {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = BirdEntity*;
            using difference_type = std::ptrdiff_t;
            using pointer = BirdEntity**;
            using reference = BirdEntity*;

            BirdEntity* operator*() const;
            Iterator& operator++();
            void operator++(int) { ++*this; }
            bool operator==(const Iterator& other) const { return AtEnd() && other.AtEnd(); }

        private:
            friend class BirdsInView;
            struct Walk {
                std::array<Engine::Plane, 6> planes;
                std::vector<BirdEntity*> ordered;
            };
            bool AtEnd() const { return !_walk || _index >= _walk->ordered.size(); }
            void SkipOutOfView();

            std::shared_ptr<Walk> _walk;
            std::size_t _index = 0;
        };

        Iterator begin() const;
        Iterator end() const { return {}; }

    private:
        friend class PhotoCameraBehaviour;
        explicit BirdsInView(const PhotoCameraBehaviour& owner) : _owner(&owner) {}
        const PhotoCameraBehaviour* _owner;
    };

    // Editor-visible: the box swept by the focus test (half-size), its reach, and the nearest hit it keeps.
    Engine::Vec3 CameraCastSize{0.125f, 0.125f, 0.125f};
    float CameraCastMaxDistance = 1.5f;
    float CameraCastMinDistance = 0.075f;

    void Initialize(BirdEntityManager& birdManager);

    // Parents this object under `parent`, keeping its local placement, and takes its camera from here up.
    PhotoCameraBehaviour& SetParent(Engine::Transform& parent);
    Engine::Camera* GetCamera() const { return _camera.Get(); }

    // Guests in view: none without a camera or a registry.
    BirdsInView GetBirdsInCameraFrustum() const { return BirdsInView(*this); }
    BirdEntity* GetFirstBirdInCamerFrustum() const;

    // Guests straight ahead within the cast's reach; none while this object is inactive.
    std::set<BirdEntity*> GetBirdsInCameraFocus() const;
    BirdEntity* GetFirstBirdInCameraFocus() const;

    // Renders the camera once at the screen's size / resDivisor and returns the part under captureRect
    // (screen pixels from the lower left, moved inside the screen when it sticks out), at the same scale.
    // The camera's own target comes back afterwards. Without a camera: logs and returns none. A divisor
    // that is not positive throws std::invalid_argument.
    std::shared_ptr<Engine::Texture> CapturePhoto(Engine::Rect captureRect, float resDivisor);
    // The camera's vertical field of view, in degrees.
    void SetFoV(float zoomFov);

private:
    std::vector<BirdEntity*> CastFocus() const;

    Engine::Handle<Engine::Camera> _camera;
    BirdEntityManager* _birdManager = nullptr;
};

} // namespace Quillmere
