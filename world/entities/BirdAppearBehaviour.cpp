/*
 * Finds the light child on waking, fades it out from the start and turns it towards the main
 * camera on each fixed step. Without a light child, both the fade and the turning do nothing.
 */
#include "world/entities/BirdAppearBehaviour.h"

#include <algorithm>
#include <memory>

#include "engine/base/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Time.h"
#include "shared/extensions/SceneObjectExtension.h"

namespace Quillmere {

void BirdAppearBehaviour::Awake() {
    lightObject =
        Tarnwick::Extensions::SceneObjectExtension::SearchForNamedChild(GetTransform(), LightPath, false);
}

void BirdAppearBehaviour::Start() {
    StartRoutine(FadeTo(0.0f, FadeOutTime));
}

Engine::Routine BirdAppearBehaviour::FadeTo(float aValue, float aTime) {
    // The routine spans many frames, so it holds a handle and checks it again after each wait, in
    // case the renderer is gone.
    Engine::Handle<Engine::SpriteRenderer> renderer(
        lightObject ? lightObject->GetSceneObject().GetComponent<Engine::SpriteRenderer>() : nullptr);
    if (!renderer) co_return;
    const float a0 = renderer->GetMaterial()->GetMainColour().a;
    for (float t = 0.0f; t < 1.0f; t += Engine::Time::deltaTime() / aTime) {
        if (!renderer) co_return;
        // Blends linearly from the opacity found at the start: from 0.8 towards 0, t = 0.5 gives
        // 0.4. The colour itself becomes white.
        renderer->GetMaterial()->SetMainColour(
            {1.0f, 1.0f, 1.0f, a0 + (aValue - a0) * std::clamp(t, 0.0f, 1.0f)});
        co_await Engine::NextFrame{};
    }
}

// The sprite faces the camera upside down against the world's up, as the light's art expects.
void BirdAppearBehaviour::OnFixedStep() {
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (!lightObject || !camera) return;
    lightObject->LookAt(camera->GetTransform().GetPosition(), {0.0f, -1.0f, 0.0f});
}

} // namespace Quillmere
