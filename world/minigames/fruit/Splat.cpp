/*
 * Carries one splat from its creation to its own destruction. Factory::Create builds and
 * configures it; ConfigureSplat requests a sprite, and the callback sets picture, mark and place
 * and starts Fade, which destroys the object at the end. Create may therefore return a splat that
 * has none of these yet. Initialise must have supplied the asset manager before ConfigureSplat
 * runs.
 */
#include "world/minigames/fruit/Splat.h"

#include "core/content/AssetManager.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "world/minigames/fruit/FruitSprite.h"

namespace Quillmere {

Splat* Splat::Factory::Create(Engine::Vec3 spawnPos, Engine::Colour colour, bool isCorrect) {
    Splat* splat = Build();
    splat->ConfigureSplat(colour, spawnPos, isCorrect);
    return splat;
}

void Splat::Awake() {
    _spriteRenderer = GetSceneObject().GetComponent<Engine::SpriteRenderer>();
    if (Engine::SceneObject* mark = GetSceneObject().FindChild("ErrorSprite"))
        _errorSprite = mark->GetComponent<Engine::SpriteRenderer>();
}

void Splat::ConfigureSplat(Engine::Colour colour, Engine::Vec3 spawnPos, bool isCorrect) {
    const char* id = Engine::Random::Value() < 0.5f ? "splat1" : "splat2";
    // The splat may be gone when the sprite arrives, so the callback holds a handle and checks it
    // before use. The other values are captured by copy, as the arguments do not outlive this
    // call.
    _assetManager->GetFruitSpriteByIDAsync(id, [self = Engine::Handle<Splat>(this), colour, spawnPos,
                                                isCorrect](std::shared_ptr<const Engine::Sprite> sprite) {
        if (!self) return;
        if (self->_spriteRenderer) {
            self->_spriteRenderer->SetSprite(FruitSprite::InSceneUnits(std::move(sprite)));
            self->_spriteRenderer->SetColour(colour);
        }
        // Set before Fade starts, because Fade reads the mark's active state once, at its
        // beginning.
        if (self->_errorSprite) self->_errorSprite->GetSceneObject().SetActive(!isCorrect);
        Engine::Transform& transform = self->GetTransform();
        transform.SetEulerAngles({0.0f, 0.0f, Engine::Random::Range(0.0f, 270.0f)});
        transform.SetPosition(spawnPos);
        self->StartRoutine(self->Fade());
    });
}

Engine::Routine Splat::Fade() {
    const Engine::Colour start = _spriteRenderer ? _spriteRenderer->GetColour() : Engine::Colour::White();
    // Only the alpha differs between start and end, so the juice keeps its hue while it fades.
    Engine::Colour end = start;
    end.a = 0.0f;
    const bool marked = _errorSprite && _errorSprite->GetSceneObject().IsActiveSelf();
    // With steady frames of 0.25 s an opaque splat is drawn at alpha 1, 0.75, 0.5 and 0.25; at t =
    // 1 the loop ends and the object is destroyed.
    for (float t = 0.0f; t < FADE_TIME; t += Engine::Time::deltaTime()) {
        if (_spriteRenderer) _spriteRenderer->SetColour(Engine::Colour::Lerp(start, end, t / FADE_TIME));
        if (marked)
            _errorSprite->SetColour(
                Engine::Colour::Lerp(Engine::Colour::White(), WHITE_FADED, t / FADE_TIME));
        co_await Engine::WaitForEndOfFrame{};
    }
    Engine::SceneObject::Destroy(&GetSceneObject());
}

} // namespace Quillmere
