/*
 * Takes a thrown fruit from spawn to cut. Awake switches its body and collider off, and the sprite
 * callback in ConfigureNewFruit places it, switches them on and sets _live. From then on a contact
 * with a Blade leads through OnCollisionEnter2D to Cut, which scores, splats, creates the halves
 * and destroys the fruit. A fruit that is not cut is destroyed by Update when it falls to
 * GoneBelow.
 */
#include "world/minigames/fruit/Fruit.h"

#include "core/content/AssetManager.h"
#include "engine/base/Random.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "world/minigames/fruit/Blade.h"
#include "world/minigames/fruit/FruitGameManager.h"
#include "world/minigames/fruit/FruitSprite.h"

namespace Quillmere {

Fruit* Fruit::Factory::Create(Engine::Vec3 spawnPoint, Engine::Vec2 velocity, FruitType fruitType) {
    Fruit* fruit = Build();
    fruit->ConfigureNewFruit(spawnPoint, velocity, fruitType);
    return fruit;
}

void Fruit::Initialise(FruitGameManager& fcGameManager, Splat::Factory& splatFactory,
                       CutFruit::Factory& cutFruitFactory, AssetManager& assetManager) {
    _fcGameManager = &fcGameManager;
    _splatFactory = &splatFactory;
    _cutFruitFactory = &cutFruitFactory;
    _assetManager = &assetManager;
}

void Fruit::Awake() {
    Engine::SceneObject& object = GetSceneObject();
    _spriteRenderer = object.GetComponent<Engine::SpriteRenderer>();
    _polygonCollider2D = object.GetComponent<Engine::PolygonCollider2D>();
    _rigidBody2D = object.GetComponent<Engine::Rigidbody2D>();
    // Still and uncuttable until the sprite arrives.
    if (_rigidBody2D) _rigidBody2D->SetEnabled(false);
    if (_polygonCollider2D) _polygonCollider2D->SetEnabled(false);
}

void Fruit::ConfigureNewFruit(Engine::Vec3 spawnPoint, Engine::Vec2 velocity, FruitType fruitType) {
    _assetManager->GetFruitSpriteByIDAsync(
        FruitSpriteName(fruitType), [self = Engine::Handle<Fruit>(this), spawnPoint, velocity,
                                     fruitType](std::shared_ptr<const Engine::Sprite> sprite) {
            if (!self) return;
            sprite = FruitSprite::InSceneUnits(std::move(sprite));
            Engine::SceneObject& object = self->GetSceneObject();
            self->GetTransform().SetPosition(spawnPoint);
            object.SetAsLastSibling();
            if (self->_polygonCollider2D) {
                // Shaped before it is enabled, so that the blade meets the new outline, and before
                // the sprite is moved into the renderer.
                FruitSprite::ShapeCollider(*self->_polygonCollider2D, sprite.get());
                self->_polygonCollider2D->SetEnabled(true);
            }
            if (self->_spriteRenderer) self->_spriteRenderer->SetSprite(std::move(sprite));
            if (self->_rigidBody2D) {
                self->_rigidBody2D->SetEnabled(true);
                self->_rigidBody2D->SetVelocity(velocity);
                self->_rigidBody2D->SetAngularVelocity(Engine::Random::Range(0.0f, 180.0f));
            }
            self->_fruitType = fruitType;
            self->_fruitColor = FruitJuiceColour(fruitType, self->_fruitColor);
            // Set last, when kind and colour are known, because Cut passes them on to the score,
            // the splat and the halves.
            self->_live = true;
        });
}

void Fruit::Update() {
    if (GetTransform().GetPosition().y <= GoneBelow) Engine::SceneObject::Destroy(&GetSceneObject());
}

void Fruit::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (!_live || !collision.otherObject || !collision.otherObject->GetComponent<Blade>()) return;
    // The cut point is the blade's own position, not the point of contact.
    const Engine::Vec3 at = collision.otherObject->GetTransform().GetPosition();
    Cut({at.x, at.y});
}

void Fruit::Cut(Engine::Vec2 at) {
    _live = false; // one cut, however many contacts the blade makes
    _fcGameManager->FruitScored(_fruitType);
    const Engine::Vec3 position = GetTransform().GetPosition();
    _splatFactory->Create(position, _fruitColor, SharesKind(_fruitType, FruitType::Fruit));
    Engine::Vec3 direction{at.x - position.x, at.y - position.y, 0.0f};
    const float length = Engine::Vec2::Distance(at, {position.x, position.y});
    // An offset of (3, 4) has length 5 and becomes (0.6, 0.8). A blade exactly on the fruit's
    // position gives length 0 and skips the division, leaving a zero direction.
    if (length > 0.0f) direction = {direction.x / length, direction.y / length, 0.0f};
    // CutFruit's factory uses only the x Euler angle of this rotation, and applies it as the
    // halves' turn about z.
    const Engine::Quaternion rotation = Engine::Quaternion::LookRotation(direction, Engine::Vec3::Up());
    const Engine::Vec2 velocity = _rigidBody2D ? _rigidBody2D->GetVelocity() : Engine::Vec2{};
    _cutFruitFactory->Create(GetTransform(), rotation, velocity, _fruitType);
    // Comes last, since the steps above still read this object's transform and body.
    Engine::SceneObject::Destroy(&GetSceneObject());
}

} // namespace Quillmere
