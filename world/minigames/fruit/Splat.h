#pragma once
// The juice a fruit leaves where it was cut or where it fell: a splat sprite in the fruit's colour,
// with the wrong-cut mark (child "ErrorSprite") for vegetables, fading out over a second.

#include "engine/base/Colour.h"
#include "engine/base/Vec3.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class SpriteRenderer;
}

namespace Quillmere {

class AssetManager;

class Splat : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<Splat> {
    public:
        Splat* Create(Engine::Vec3 spawnPos, Engine::Colour colour, bool isCorrect);
    };

    static constexpr float FADE_TIME = 1.0f;
    static constexpr Engine::Colour WHITE_FADED{1, 1, 1, 0};

    void Initialise(AssetManager& assetManager) { _assetManager = &assetManager; }
    void ConfigureSplat(Engine::Colour colour, Engine::Vec3 spawnPos, bool isCorrect);

    Engine::SpriteRenderer* Renderer() const { return _spriteRenderer; }
    Engine::SpriteRenderer* ErrorMark() const { return _errorSprite; }

protected:
    void Awake() override;

private:
    Engine::Routine Fade();

    Engine::SpriteRenderer* _spriteRenderer = nullptr;
    Engine::SpriteRenderer* _errorSprite = nullptr;
    AssetManager* _assetManager = nullptr;
};

} // namespace Quillmere
