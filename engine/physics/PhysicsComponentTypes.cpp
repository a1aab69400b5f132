/*
 * Builds the table that turns named values into setter calls on physics components. Each property
 * becomes a function that takes a component and a Value, converts the value and hands it on. Set
 * covers plain values, SetEnum covers integers with a fixed range, and polygon paths have a
 * function of their own.
 */
#include "engine/physics/PhysicsComponentTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
namespace {

using Value = ComponentRegistry::Value;

template <class V> V Read(const Value& value) {
    return ComponentRegistry::Read<V>(value);
}

// A property that hands the converted value to a setter of the component.
template <class T, class V> std::function<void(T&, const Value&)> Set(void (T::*setter)(V)) {
    // decay_t strips const and references from the setter's parameter type, so Read is asked for a
    // plain value even where a setter takes a const reference.
    return [setter](T& target, const Value& value) { (target.*setter)(Read<std::decay_t<V>>(value)); };
}

// An integer property that picks one of `count` enum values.
template <class T, class E> std::function<void(T&, const Value&)> SetEnum(void (T::*setter)(E), int count) {
    return [setter, count](T& target, const Value& value) {
        int index = Read<int>(value);
        // Checked before the cast, so the setter never receives a number outside the range. With
        // count 3, the values 0 to 2 pass and 3 throws.
        if (index < 0 || index >= count) {
            throw std::invalid_argument("expected an integer from 0 to " + std::to_string(count - 1));
        }
        (target.*setter)(static_cast<E>(index));
    };
}

} // namespace

void PhysicsComponentTypes::Register(ComponentRegistry& registry) {
    registry.Register<SphereCollider>("SphereCollider")
        .Property("center", Set(&SphereCollider::SetCenter))
        .Property("radius", Set(&SphereCollider::SetRadius));
    // SetCenter belongs to Collider, so Set deduces Collider as T here; the function it returns
    // can still be called with a BoxCollider.
    registry.Register<BoxCollider>("BoxCollider")
        .Property("center", Set(&BoxCollider::SetCenter))
        .Property("size", Set(&BoxCollider::SetSize));
    // The count of 3 matches Axis, whose values run from 0 to 2, and must grow with it.
    registry.Register<CapsuleCollider>("CapsuleCollider")
        .Property("center", Set(&CapsuleCollider::SetCenter))
        .Property("radius", Set(&CapsuleCollider::SetRadius))
        .Property("height", Set(&CapsuleCollider::SetHeight))
        .Property("direction", SetEnum(&CapsuleCollider::SetDirection, 3));
    registry.Register<Rigidbody>("Rigidbody")
        .Property("drag", Set(&Rigidbody::SetDrag))
        .Property("angularDrag", Set(&Rigidbody::SetAngularDrag))
        .Property("maxAngularVelocity", Set(&Rigidbody::SetMaxAngularVelocity))
        .Property("mass", Set(&Rigidbody::SetMass))
        .Property("isKinematic", Set(&Rigidbody::SetKinematic));
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Property("bodyType", SetEnum(&Rigidbody2D::SetBodyType, 3))
        .Property("gravityScale", Set(&Rigidbody2D::SetGravityScale))
        .Property("drag", Set(&Rigidbody2D::SetDrag))
        .Property("angularDrag", Set(&Rigidbody2D::SetAngularDrag));
    registry.Register<CircleCollider2D>("CircleCollider2D")
        .Property("offset", Set(&CircleCollider2D::SetOffset))
        .Property("radius", Set(&CircleCollider2D::SetRadius));
    registry.Register<PolygonCollider2D>("PolygonCollider2D")
        .Property("offset", Set(&PolygonCollider2D::SetOffset))
        .Property("paths", std::function<void(PolygonCollider2D&, const Value&)>(
                               [](PolygonCollider2D& collider, const Value& value) {
                                   if (!value.is_array())
                                       throw std::invalid_argument("expected an array of paths");
                                   // Everything is read into a local list first, so a malformed
                                   // path throws before the collider has been changed. The value
                                   // [[[0, 0], [1, 0], [0, 1]]] gives one path of three points.
                                   std::vector<std::vector<Vec2>> paths;
                                   for (const Value& path : value) {
                                       if (!path.is_array())
                                           throw std::invalid_argument("expected a path of [x, y] points");
                                       std::vector<Vec2>& points = paths.emplace_back();
                                       for (const Value& point : path)
                                           points.push_back(Read<Vec2>(point));
                                   }
                                   // The count is set before the paths, so that indexes 0 to size
                                   // - 1 are in range by the time SetPath is given them. An empty
                                   // array sets a count of 0 and no paths.
                                   collider.SetPathCount(static_cast<int>(paths.size()));
                                   for (std::size_t i = 0; i < paths.size(); ++i)
                                       collider.SetPath(static_cast<int>(i), paths[i]);
                               }));
}

} // namespace Engine
