#pragma once
// Base of the 2D colliders: shapes attached to the nearest Rigidbody2D on the object or above it, or
// to a static body of their own. Disabling the component removes its shapes from the world.

#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"

namespace Engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    // One convex piece or circle of a collider, in the collider's local space (before its scale).
    struct Shape {
        bool circle = false;
        Vec2 centre;
        float radius = 0.0f;
        std::vector<Vec2> outline; // an outline of any shape; split into triangles by the world
    };

    Collider2D();
    ~Collider2D() override;

    Vec2 GetOffset() const { return _offset; }
    void SetOffset(Vec2 offset);
    Rigidbody2D* GetAttachedRigidbody() const;

    virtual std::vector<Shape> GetShapes() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call this when their shape changes.
    void Rebuild();

private:
    friend class PhysicsWorld2D;
    Vec2 _offset;
    std::vector<void*> _fixtures; // Box2D fixtures while in the world
    void* _ownBody = nullptr;     // the static body of a collider without a Rigidbody2D
    void* _fixtureBody = nullptr; // the body the fixtures hang on
};

} // namespace Engine
