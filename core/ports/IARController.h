#pragma once
// Port: implemented by ARControllerDesktop (interaction/ar) and later the AR tracking controller;
// test doubles: SceneDoubles (GameManagerTest), ARControllerStandIn (CompositionRootTest).
// The camera side of the chosen mode, built by the world-interaction layer: the AR tracking controller
// with AR mode on, the desktop one with it off.

#include <string>

#include "engine/base/Event.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Quillmere {

class PhotoCameraBehaviour;

class IARController {
public:
    virtual ~IARController() = default;
    // Sets up the mode's camera with the scene's main camera (which may be absent headless); answers the
    // camera that is the main camera from then on.
    virtual Engine::Camera* GenerateARController(Engine::Camera* mainCamera) = 0;
    // Photo mode's camera, made by GenerateARController; none before.
    virtual PhotoCameraBehaviour* PhotoCamera() const = 0;
    // For the start-up log ("ARControllerDesktop").
    virtual std::string ControllerTypeName() const = 0;

    // Raised in AR when the player picks the floor anchor for the tree.
    Engine::Event<Engine::Transform&> OnAttachPointSelected;
};

} // namespace Quillmere
