#pragma once
// A fruit thrown up in the cutter. It stays still and cannot be cut until its sprite has arrived; cut
// by the blade, it counts, leaves a splat and falls apart into two halves.

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Component.h"
#include "world/minigames/fruit/CutFruit.h"
#include "world/minigames/fruit/FruitGameManager.h"
#include "world/minigames/fruit/FruitType.h"
#include "world/minigames/fruit/Splat.h"

namespace Engine {
class PolygonCollider2D;
class Rigidbody2D;
class SpriteRenderer;
} // namespace Engine

namespace Quillmere {

class AssetManager;

class Fruit : public Engine::Component, public Engine::ICollisionListener2D {
public:
    class Factory : public Engine::PlaceholderFactory<Fruit> {
    public:
        Fruit* Create(Engine::Vec3 spawnPoint, Engine::Vec2 velocity, FruitType fruitType);
    };

    static constexpr float GoneBelow = -150.0f;

    void Initialise(FruitGameManager& fcGameManager, Splat::Factory& splatFactory,
                    CutFruit::Factory& cutFruitFactory, AssetManager& assetManager);
    void ConfigureNewFruit(Engine::Vec3 spawnPoint, Engine::Vec2 velocity, FruitType fruitType);

    FruitType Kind() const { return _fruitType; }
    bool IsLive() const { return _live; }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Cut(Engine::Vec2 at);

    FruitType _fruitType = FruitType::None;
    Engine::SpriteRenderer* _spriteRenderer = nullptr;
    Engine::PolygonCollider2D* _polygonCollider2D = nullptr;
    Engine::Colour _fruitColor = Engine::Colour::White();
    Engine::Rigidbody2D* _rigidBody2D = nullptr;
    FruitGameManager* _fcGameManager = nullptr;
    Splat::Factory* _splatFactory = nullptr;
    CutFruit::Factory* _cutFruitFactory = nullptr;
    AssetManager* _assetManager = nullptr;
    bool _live = false;
};

} // namespace Quillmere
