#pragma once
// The project-wide loading overlay: a tiled background drifting endlessly along one diagonal under a
// foreground picture. Up from the login scene until the main scene's start has finished; then it
// fades out over a second, raises OnFinishedLoading and hides. Kept across scene loads.

#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class SplashScreenLoader : public Engine::Component {
public:
    float scrollDirection = -45.0f; // degrees from the positive x axis, counter-clockwise
    float scrollSpeed = 90.0f;      // seconds one pass of the drift takes

    // Shows the overlay opaque and starts the drift from its start point.
    void StartAnimation();
    // Fades a shown overlay out; a hidden one stays hidden and raises nothing.
    void HandleOnGameLoaded();
    // Stops every routine and hides the overlay.
    void StopAnimation();

    // The drift, in the background's local coordinates, snapped to the background's tile grid.
    Engine::Vec2 GetStartPoint() const { return startPoint; }
    Engine::Vec2 GetEndPoint() const { return endPoint; }

    Engine::Event<> OnFinishedLoading; // the fade-out has ended; the overlay hides on the next step

protected:
    void Awake() override;

private:
    Engine::Vec2 Snap(Engine::Vec2 point) const;
    void SetColour(Engine::Colour colour);
    Engine::Routine Drift();
    Engine::Routine FadeOut();

    Engine::SceneObject* _background01 = nullptr; // children of this object, which owns them
    Engine::SceneObject* _foreground = nullptr;
    Engine::Vec2 gridSize;
    Engine::Vec2 startPoint, midPoint, endPoint;
};

} // namespace Quillmere
