// Least form: the resting view on the default target and taps sent into the world; the orbit, the zoom
// onto tapped objects and the focus come later, completing it in place.
#pragma once
// The orbiting camera of the non-AR mode and its tap handling.

#include <map>

#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

class MainMenu;
class RadialMenuManager;

class NonARCameraManager : public Engine::Component {
public:
    // Injected.
    void Initialise(MainMenu& mainMenu, RadialMenuManager& radialMenuManager);

    // Seconds since the player last touched the camera: 0 while a main or radial menu is open, while a
    // touch rests and when one ends.
    float timeSinceCameraMoved() const { return _timeSinceCameraMoved; }

    static constexpr float RayLength = 100.0f;
    static constexpr float TapSeconds = 0.5f;
    static constexpr float TapPixels = 5.0f;
    // The resting view of the tree "003": this far from the target, the anchor this high above it.
    static constexpr float DefaultDistance = 3.0f;
    static constexpr float DefaultHeight = 1.2f;

    // Makes the object the resting target and puts the main camera on it.
    void SetDefaultCameraTarget(Engine::SceneObject& newDefault);
    void ResetCameraTarget();
    Engine::SceneObject* DefaultCameraTarget() const { return _defaultCameraTarget.Get(); }

    // Casts a ray from the screen point and offers the tap to the objects hit, nearest first, until
    // one consumes it.
    void SendTap(Engine::Vec2 screenPoint);

protected:
    void Update() override;

private:
    struct PendingTouch {
        Engine::Vec2 start;
        float began = 0.0f; // unscaled time
    };
    Engine::Handle<Engine::SceneObject> _defaultCameraTarget;
    std::map<int, PendingTouch> _touches; // by finger
    float _timeSinceCameraMoved = 0.0f;
    MainMenu* _mainMenu = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
};

} // namespace Quillmere
