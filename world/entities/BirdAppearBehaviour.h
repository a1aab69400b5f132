#pragma once
// The glow where a bird appears: a light sprite that faces the camera and fades out once started.

#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class BirdAppearBehaviour : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<BirdAppearBehaviour> {};

    static constexpr const char* LightPath = "light";
    static constexpr float FadeOutTime = 2.0f;

    // Towards opacity `aValue` over `aTime` seconds. It ends as soon as its fraction reaches 1, without
    // a last step, so the light keeps the faint opacity of the step before.
    Engine::Routine FadeTo(float aValue, float aTime);

protected:
    void Awake() override;
    void Start() override;
    void OnFixedStep() override;

private:
    Engine::Transform* lightObject = nullptr;
};

} // namespace Quillmere
