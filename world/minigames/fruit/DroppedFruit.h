#pragma once
// A fruit of the dropper. Caught in the basket it counts and rides along until it goes; on the grass
// it leaves a splat. Either ends it: a second basket contact, or grass after a catch, is ignored.

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Component.h"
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

class DroppedFruit : public Engine::Component, public Engine::ICollisionListener2D {
public:
    class Factory : public Engine::PlaceholderFactory<DroppedFruit> {
    public:
        DroppedFruit* Create(Engine::Vec3 spawnPoint, Engine::Vec2 velocity, FruitType fruitType);
    };

    static constexpr float ColliderScale = 0.9f; // the collider is 90 % of the drawn shape
    static constexpr float EndDelay = 0.05f;     // seconds before a caught or fallen fruit goes
    static constexpr const char* GrassName = "Grass";

    void Initialise(Splat::Factory& splatFactory, AssetManager& assetManager,
                    FruitGameManager& fdGameManager);
    void ConfigureNewFruit(Engine::Vec3 spawnPoint, Engine::Vec2 velocity, FruitType fruitType);

    FruitType Kind() const { return _fruitType; }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

protected:
    void Awake() override;

private:
    void EndSoon();

    FruitType _fruitType = FruitType::None;
    Engine::SpriteRenderer* _spriteRenderer = nullptr;
    Engine::PolygonCollider2D* _polygonCollider2D = nullptr;
    Engine::Rigidbody2D* _rigidBody2D = nullptr;
    Engine::Colour _fruitColor = Engine::Colour::White();
    Splat::Factory* _splatFactory = nullptr;
    AssetManager* _assetManager = nullptr;
    FruitGameManager* _fdGameManager = nullptr;
    bool _ended = false;
};

} // namespace Quillmere
