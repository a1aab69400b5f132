#pragma once
// A burst of light rays behind a portrait: the burst turns slowly, breathes between two transparencies,
// and every cycle a few rays picked at random grow and shrink again. Each ray is an image at or below
// the burst's object.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "shared/extensions/Easing.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Engine

namespace Quillmere {

class RayEffect : public Engine::Component {
public:
    float RotateSpeed = 1.0f; // degrees per second
    float MinAlpha = 0.5f;
    float MaxAlpha = 1.0f;
    float FadeDuration = 2.0f;   // seconds of one fade between the two
    float TimeAtMaxAlpha = 2.0f; // seconds held at the highest transparency
    float ScaleDuration = 1.0f;  // seconds of one growth or shrink, and of each wait between
    float MinScale = 1.0f;
    float MaxScale = 1.5f;
    int MinRaysScaling = 2;
    int MaxRaysScaling = 4; // excluded

    // Turning, breathing and ray cycles side by side, each until stopped; a second start runs a second
    // set beside the first.
    void StartEffect();
    // Stops them all, the ray scalings included; everything stays where it is.
    void StopEffect();

    const std::vector<Engine::Handle<Engine::Image>>& Rays() const { return _rays; }

protected:
    void Awake() override { OnCreated(); }
    void OnCreated();

private:
    Engine::Routine Turn();
    Engine::Routine Breathe();
    Engine::Routine Fade(float from, float to, Easing::Function easing);
    Engine::Routine CycleRays();
    Engine::Routine ScaleRay(Engine::Handle<Engine::Image> ray, float from, float to);

    std::vector<Engine::Handle<Engine::Image>> _rays;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
};

} // namespace Quillmere
