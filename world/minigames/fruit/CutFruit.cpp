/*
 * Builds the two halves of a cut fruit and lets them fly apart. The factory places and turns the
 * parent first, then SetHalf asks for each half's sprite; the collider shape, the sprite and the
 * velocity are set together when it arrives. Update watches both halves and destroys the parent
 * once they are low enough.
 */
#include "world/minigames/fruit/CutFruit.h"

#include "core/content/AssetManager.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "world/minigames/fruit/FruitSprite.h"

namespace Quillmere {

CutFruit* CutFruit::Factory::Create(const Engine::Transform& at, Engine::Quaternion rotation,
                                    Engine::Vec2 velocity, FruitType fruitType) {
    CutFruit* halves = Build();
    const float angle = rotation.EulerAngles().x;
    Engine::Transform& transform = halves->GetTransform();
    transform.SetPosition(at.GetPosition());
    // The turn must come before SetHalf, which takes the push direction from the half's turned
    // right axis.
    transform.SetEulerAngles({0.0f, 0.0f, angle});
    halves->SetHalf(halves->_leftFruitSprite, "left", -Push, velocity, fruitType);
    halves->SetHalf(halves->_rightFruitSprite, "right", Push, velocity, fruitType);
    return halves;
}

void CutFruit::Awake() {
    auto half = [this](const char* name) -> Engine::SpriteRenderer* {
        Engine::SceneObject* child = GetSceneObject().FindChild(name);
        return child ? child->GetComponent<Engine::SpriteRenderer>() : nullptr;
    };
    _leftFruitSprite = half("LeftFruit");
    _rightFruitSprite = half("RightFruit");
}

void CutFruit::SetHalf(Engine::SpriteRenderer* half, const char* side, float push, Engine::Vec2 velocity,
                       FruitType kind) {
    if (!half) return;
    // Taken now and not in the callback, so a half that turns while its sprite loads keeps its
    // push. For a right axis of (1, 0, 0) and a velocity of (5, 30), the left half gets (-15, 30)
    // and the right one (25, 30).
    const Engine::Vec3 right = half->GetTransform().Right() * push;
    _assetManager->GetFruitSpriteByIDAsync(
        FruitSpriteName(kind) + "_cut_" + side, [half = Engine::Handle<Engine::SpriteRenderer>(half), right,
                                                 velocity](std::shared_ptr<const Engine::Sprite> sprite) {
            if (!half) return;
            sprite = FruitSprite::InSceneUnits(std::move(sprite));
            Engine::SceneObject& object = half->GetSceneObject();
            if (auto* collider = object.GetComponent<Engine::PolygonCollider2D>())
                FruitSprite::ShapeCollider(*collider, sprite.get());
            half->SetSprite(std::move(sprite));
            if (auto* body = object.GetComponent<Engine::Rigidbody2D>())
                body->SetVelocity({velocity.x + right.x, velocity.y + right.y});
        });
}

void CutFruit::Update() {
    // A half that was not found counts as gone, so a missing child does not keep the object alive.
    bool bothGone = true;
    for (Engine::SpriteRenderer* half : {_leftFruitSprite, _rightFruitSprite}) {
        if (!half) continue;
        Engine::Transform& transform = half->GetTransform();
        Engine::Vec3 local = transform.GetLocalPosition();
        local.z = 1.0f; // drawn behind the whole fruit
        transform.SetLocalPosition(local);
        bothGone = bothGone && transform.GetPosition().y < GoneBelow;
    }
    if (bothGone) Engine::SceneObject::Destroy(&GetSceneObject());
}

} // namespace Quillmere
