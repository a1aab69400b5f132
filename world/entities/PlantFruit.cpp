/*
 * Animates one fruit by tweening its object's scale: Awake hides it at zero size, GrowFruit brings
 * it to _localScale and HarvestFruit takes it back to zero. Awake also looks up the renderer and
 * colour property that SetColor uses.
 */
#include "world/entities/PlantFruit.h"

#include "core/services/AudioManager.h"
#include "engine/anim/Tween.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void PlantFruit::Initialise(Engine::Optional<AudioManager> audioManager) {
    _audioManager = audioManager.Get();
}

void PlantFruit::Awake() {
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    _meshRenderer = GetComponent<Engine::MeshRenderer>();
    _colorID = Engine::Material::PropertyToID("_Color");
}

void PlantFruit::GrowFruit() {
    _isGrown = true;
    Engine::Tween::ScaleTo(GetSceneObject(), _localScale, 2.0f, {.ease = Engine::EaseType::EaseOutElastic});
}

void PlantFruit::HarvestFruit() {
    // Ends a growth still running, so two tweens don't pull on the same scale. A fruit that hasn't
    // been grown gets no shrink tween, but the sound still plays.
    Engine::Tween::StopAll(GetSceneObject());
    if (_isGrown)
        Engine::Tween::ScaleTo(GetSceneObject(), {0.0f, 0.0f, 0.0f}, 1.0f,
                               {.ease = Engine::EaseType::EaseOutElastic});
    if (_audioManager) _audioManager->PlayAudioClipOneShot("SFX/Seed_Harvest", AudioGlobalClipTypes::SFX);
}

void PlantFruit::SetColor(Engine::Colour colour) {
    if (_meshRenderer) _meshRenderer->GetMaterial()->SetColour(_colorID, colour);
}

} // namespace Quillmere
