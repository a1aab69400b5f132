#pragma once
// The two halves a cut fruit falls apart into (children "LeftFruit" and "RightFruit", each a sprite
// with its own body and collider), pushed apart sideways and gone once both have fallen away.

#include "engine/base/Quaternion.h"
#include "engine/base/Vec2.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"
#include "world/minigames/fruit/FruitType.h"

namespace Engine {
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;

class CutFruit : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<CutFruit> {
    public:
        CutFruit* Create(const Engine::Transform& at, Engine::Quaternion rotation, Engine::Vec2 velocity,
                         FruitType fruitType);
    };

    static constexpr float Push = 20.0f;
    static constexpr float GoneBelow = -100.0f;

    void Initialise(AssetManager& assetManager) { _assetManager = &assetManager; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetHalf(Engine::SpriteRenderer* half, const char* side, float push, Engine::Vec2 velocity,
                 FruitType kind);

    Engine::SpriteRenderer* _leftFruitSprite = nullptr;
    Engine::SpriteRenderer* _rightFruitSprite = nullptr;
    AssetManager* _assetManager = nullptr;
};

} // namespace Quillmere
