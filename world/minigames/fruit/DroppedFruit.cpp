/*
 * Runs one falling fruit from spawn to removal. Create builds it and ConfigureNewFruit places it
 * at once, while its motion, collider shape, sprite, kind and colour wait for the sprite to load.
 * The first contact with a basket or the grass sets _ended, scores or splats, and hands over to
 * EndSoon, which destroys the object after a short delay.
 */
#include "world/minigames/fruit/DroppedFruit.h"

#include "core/content/AssetManager.h"
#include "engine/base/Random.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/DelayedCall.h"
#include "engine/scene/SceneObject.h"
#include "world/minigames/fruit/Basket.h"
#include "world/minigames/fruit/FruitGameManager.h"
#include "world/minigames/fruit/FruitSprite.h"

namespace Quillmere {

DroppedFruit* DroppedFruit::Factory::Create(Engine::Vec3 spawnPoint, Engine::Vec2 velocity,
                                            FruitType fruitType) {
    DroppedFruit* fruit = Build();
    fruit->ConfigureNewFruit(spawnPoint, velocity, fruitType);
    return fruit;
}

void DroppedFruit::Initialise(Splat::Factory& splatFactory, AssetManager& assetManager,
                              FruitGameManager& fdGameManager) {
    _splatFactory = &splatFactory;
    _assetManager = &assetManager;
    _fdGameManager = &fdGameManager;
}

void DroppedFruit::Awake() {
    Engine::SceneObject& object = GetSceneObject();
    _spriteRenderer = object.GetComponent<Engine::SpriteRenderer>();
    _polygonCollider2D = object.GetComponent<Engine::PolygonCollider2D>();
    _rigidBody2D = object.GetComponent<Engine::Rigidbody2D>();
}

void DroppedFruit::ConfigureNewFruit(Engine::Vec3 spawnPoint, Engine::Vec2 velocity, FruitType fruitType) {
    GetTransform().SetPosition(spawnPoint);
    // The handle lets the callback notice that the fruit was destroyed while the sprite loaded.
    // Until the callback runs, a new fruit's Kind() is None and its juice colour white.
    _assetManager->GetFruitSpriteByIDAsync(
        FruitSpriteName(fruitType), [self = Engine::Handle<DroppedFruit>(this), velocity,
                                     fruitType](std::shared_ptr<const Engine::Sprite> sprite) {
            if (!self) return;
            sprite = FruitSprite::InSceneUnits(std::move(sprite));
            self->GetSceneObject().SetAsLastSibling();
            if (self->_rigidBody2D) {
                self->_rigidBody2D->SetVelocity(velocity);
                self->_rigidBody2D->SetAngularVelocity(Engine::Random::Range(0.0f, 180.0f));
            }
            // The collider reads the sprite before it is moved into the renderer below, so these
            // two steps cannot be swapped.
            if (self->_polygonCollider2D)
                FruitSprite::ShapeCollider(*self->_polygonCollider2D, sprite.get(), ColliderScale);
            if (self->_spriteRenderer) self->_spriteRenderer->SetSprite(std::move(sprite));
            self->_fruitType = fruitType;
            self->_fruitColor = FruitJuiceColour(fruitType, self->_fruitColor);
        });
}

void DroppedFruit::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    // _ended stays set during the delay before removal, so further contacts in that time neither
    // score nor splat again.
    if (_ended || !collision.otherObject) return;
    if (Basket* basket = collision.otherObject->GetComponent<Basket>()) {
        _ended = true;
        _fdGameManager->FruitScored(_fruitType);
        if (_rigidBody2D) _rigidBody2D->SetVelocity({0.0f, 0.0f});
        GetSceneObject().SetParent(&basket->GetSceneObject());
        EndSoon();
    } else if (collision.otherObject->GetName() == GrassName) {
        _ended = true;
        // The last argument is true for a kind that shares nothing with Vegetable, whereas
        // Fruit::Cut passes whether the kind shares Fruit.
        _splatFactory->Create(GetTransform().GetPosition(), _fruitColor,
                              !SharesKind(_fruitType, FruitType::Vegetable));
        EndSoon();
    }
}

void DroppedFruit::EndSoon() {
    Engine::DelayedCall::After(EndDelay, [self = Engine::Handle<DroppedFruit>(this)] {
        if (self) Engine::SceneObject::Destroy(&self->GetSceneObject());
    });
}

} // namespace Quillmere
