/*
 * Runs a Box2D world behind the 2D components and keeps it in step with the scene's transforms.
 * Each fixed step carries objects moved by code into Box2D, advances the simulation, writes the
 * resulting poses back, and only then tells listeners about new contacts. Components hold their
 * Box2D bodies and fixtures as untyped pointers that are set and cleared here. Lengths are divided
 * by the length scale on the way into Box2D and multiplied on the way out; angles are degrees
 * outside and radians inside.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

constexpr float DegToRad = 3.14159265f / 180.0f;
constexpr float RadToDeg = 180.0f / 3.14159265f;

b2BodyType ToBox2D(BodyType2D type) {
    switch (type) {
    case BodyType2D::Dynamic:
        return b2_dynamicBody;
    case BodyType2D::Kinematic:
        return b2_kinematicBody;
    case BodyType2D::Static:
        return b2_staticBody;
    }
    // Reached only by a value outside the enum.
    return b2_dynamicBody;
}

// Twice the signed area of the triangle o, a, b: positive when it runs counter-clockwise. For (0,
// 0), (1, 0), (0, 1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c in counter-clockwise order; a point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a simple outline of either winding into counter-clockwise triangles.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> points) {
    std::vector<std::array<Vec2, 3>> triangles;
    if (points.size() < 3) return triangles;
    // The shoelace sum, twice the signed area. The clockwise square (0, 0), (0, 1), (1, 1), (1, 0)
    // gives -2 and is reversed, because the corner tests below expect counter-clockwise order.
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0f) std::reverse(points.begin(), points.end());
    std::size_t guard = points.size() * points.size();
    while (points.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            std::size_t prev = (i + points.size() - 1) % points.size(), next = (i + 1) % points.size();
            Vec2 a = points[prev], b = points[i], c = points[next];
            if (Cross(a, b, c) <= 0.0f) continue; // reflex or flat corner
            bool empty = true;
            // A corner may be cut off only if no other corner lies in its triangle; otherwise the
            // piece could cover ground outside the outline.
            for (std::size_t j = 0; j < points.size() && empty; ++j) {
                if (j != prev && j != i && j != next && InTriangle(points[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            // Removing the tip leaves an outline with one corner fewer, and the search starts
            // again from the first corner. A square loses one corner here and its last three form
            // the second triangle.
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // not a simple outline; keep what was found
    }
    if (points.size() == 3 && Cross(points[0], points[1], points[2]) > 0.0f)
        triangles.push_back({points[0], points[1], points[2]});
    return triangles;
}

// Box2D rejects (with an assertion) polygons whose corners weld together or whose area vanishes.
bool UsableTriangle(const b2Vec2 (&v)[3]) {
    const float minEdge = b2_linearSlop;
    for (int i = 0; i < 3; ++i) {
        if (b2DistanceSquared(v[i], v[(i + 1) % 3]) < minEdge * minEdge) return false;
    }
    // This is twice the signed area, so a clockwise triangle fails as well as a thin one.
    return b2Cross(v[1] - v[0], v[2] - v[0]) > b2_epsilon * 10.0f;
}

// Box2D leaves a dynamic body without shapes massless, and gravity would not move it; it weighs 1.
void GiveMass(b2Body* body) {
    if (body->GetType() != b2_dynamicBody || body->GetMass() > 0.0f) return;
    b2MassData mass;
    mass.mass = 1.0f;
    mass.center.SetZero();
    // With zero inertia, torque does not turn the body.
    mass.I = 0.0f;
    body->SetMassData(&mass);
}

Vec2 PlanarPosition(const Transform& t) {
    return t.GetPosition().XY();
}
float PlanarAngle(const Transform& t) {
    return t.GetEulerAngles().z;
}

// Compares angles in degrees around the circle, as a body's angle can run past a full turn: 370
// and 10 differ by 360, which fmod reduces to 0. The min handles pairs just either side of a full
// turn.
bool SameAngle(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d) < 1e-4f;
}

} // namespace

// Owns the Box2D world and the lists that link it to components. As the contact listener it only
// counts and queues during a step; Dispatch delivers later.
struct PhysicsWorld2D::Impl : public b2ContactListener {
    // Holds handles rather than pointers, because a collider may be destroyed by a callback before
    // its contact is delivered.
    struct Pending {
        Handle<Collider2D> a;
        Handle<Collider2D> b;
        Vec2 point;
    };

    b2World world{b2Vec2(0.0f, -9.81f)};
    // World units per metre: at a scale of 100, a position of 250 units is 2.5 in Box2D.
    float scale = 1.0f;
    // Bodies that have a Box2D body, including those switched off by DisableBody.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> ownBodies; // colliders with a static body of their own
    // How many fixture pairs are in contact for each pair of colliders; an entry is erased when
    // its count falls to 0.
    std::map<std::pair<Collider2D*, Collider2D*>, int> touching;
    std::vector<Pending> pending;
    Subscription fixedStep;

    // Relies on AttachCollider storing the collider's address in each fixture.
    static Collider2D* ColliderOf(b2Fixture* fixture) {
        return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    }
    // Ordered by address, so a pair has the same key whichever fixture Box2D lists first.
    static std::pair<Collider2D*, Collider2D*> Key(b2Contact* contact) {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    }

    // A collider made of several pieces touches once, however many of its pieces touch.
    void BeginContact(b2Contact* contact) override {
        auto key = Key(contact);
        // A new entry starts at 0, so only the first touching pair of pieces gets past this. When
        // a box of two triangles lands flat, the second triangle raises the count to 2 and queues
        // nothing.
        if (key.first == key.second || ++touching[key] != 1) return;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        Vec2 point{manifold.points[0].x * scale, manifold.points[0].y * scale};
        pending.push_back({key.first, key.second, point});
    }
    void EndContact(b2Contact* contact) override {
        auto key = Key(contact);
        auto it = touching.find(key);
        if (it != touching.end() && --it->second <= 0) touching.erase(it);
    }

    b2Body* BodyOf(Rigidbody2D& body) const { return static_cast<b2Body*>(body._body); }

    // Sets the pose directly and leaves the body's velocity alone.
    void PlaceBody(b2Body* body, const Transform& t) const {
        Vec2 p = PlanarPosition(t);
        body->SetTransform(b2Vec2(p.x / scale, p.y / scale), PlanarAngle(t) * DegToRad);
    }

    // Tells one side of a contact about the other; Step calls it again with the sides swapped.
    // Bodies are looked up at delivery, so they reflect what earlier handlers did.
    void Dispatch(Collider2D& self, Collider2D& other, Vec2 point) {
        Rigidbody2D* mine = self.GetAttachedRigidbody();
        Rigidbody2D* theirs = other.GetAttachedRigidbody();
        Collision2D collision;
        collision.collider = &self;
        collision.otherCollider = &other;
        collision.otherObject = &other.GetSceneObject();
        collision.otherRigidbody = theirs;
        collision.point = point;
        // A side without a body counts as standing still: falling at (0, -5) onto bare ground
        // gives (0, 5).
        collision.relativeVelocity =
            (theirs ? theirs->GetVelocity() : Vec2{}) - (mine ? mine->GetVelocity() : Vec2{});
        std::vector<SceneObject*> receivers{&self.GetSceneObject()};
        // Skipped when the body sits on the collider's own object, which would otherwise be told
        // twice.
        if (mine && &mine->GetSceneObject() != receivers.front())
            receivers.push_back(&mine->GetSceneObject());
        for (SceneObject* object : receivers) {
            for (Component* component : object->GetComponents<Component>()) {
                auto* listener = dynamic_cast<ICollisionListener2D*>(component);
                if (listener && component->IsActiveAndEnabled()) listener->OnCollisionEnter2D(collision);
            }
        }
    }
};

PhysicsWorld2D& PhysicsWorld2D::Instance() {
    // Never destroyed: components that outlive static destruction order may still leave it.
    static PhysicsWorld2D* world = new PhysicsWorld2D();
    return *world;
}

PhysicsWorld2D::PhysicsWorld2D() : _impl(std::make_unique<Impl>()) {
    _impl->world.SetContactListener(_impl.get());
    _impl->fixedStep = FrameLoop::Register(FrameStage::FixedStep, [this] { Step(Time::fixedDeltaTime()); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
    _impl->world.SetContactListener(nullptr);
}

Vec2 PhysicsWorld2D::GetGravity() const {
    b2Vec2 g = _impl->world.GetGravity();
    return {g.x * _impl->scale, g.y * _impl->scale};
}

void PhysicsWorld2D::SetGravity(Vec2 gravity) {
    _impl->world.SetGravity(b2Vec2(gravity.x / _impl->scale, gravity.y / _impl->scale));
}

float PhysicsWorld2D::GetLengthScale() const {
    return _impl->scale;
}

void PhysicsWorld2D::SetLengthScale(float worldUnitsPerMetre) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(worldUnitsPerMetre > 0.0f) || !std::isfinite(worldUnitsPerMetre)) {
        throw std::invalid_argument("Length scale must be positive");
    }
    // Existing bodies hold positions and shapes measured in the old scale.
    if (_impl->world.GetBodyCount() > 0)
        throw std::logic_error("Length scale cannot change while bodies exist");
    // Read under the old scale and written back under the new one, so gravity stays the same in
    // world units. Going from 1 to 100, -9.81 stays -9.81 outside but becomes -0.0981 in Box2D.
    Vec2 gravity = GetGravity();
    _impl->scale = worldUnitsPerMetre;
    SetGravity(gravity);
}

int PhysicsWorld2D::GetBodyCount() const {
    return _impl->world.GetBodyCount();
}

// Creates the Box2D body the first time and reuses it after DisableBody. The component must
// already count as active and enabled, or GetAttachedRigidbody passes over it and no collider is
// moved here.
void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
    Impl& impl = *_impl;
    b2Body* b = impl.BodyOf(body);
    if (!b) {
        b2BodyDef def;
        def.type = ToBox2D(body._bodyType);
        def.gravityScale = body._gravityScale;
        def.angularDamping = body._angularDrag;
        def.linearDamping = body._drag;
        def.linearVelocity = b2Vec2(body._velocity.x / impl.scale, body._velocity.y / impl.scale);
        def.angularVelocity = body._angularVelocity * DegToRad;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
        b = impl.world.CreateBody(&def);
        GiveMass(b);
        body._body = b;
        impl.bodies.push_back(&body);
    }
    impl.PlaceBody(b, body.GetTransform());
    b->SetEnabled(true);
    // Recorded so that the next Step does not take this placement for a move made by code.
    body._syncedPosition = PlanarPosition(body.GetTransform());
    body._syncedAngle = PlanarAngle(body.GetTransform());
    // Colliders of this object and below now hang on this body.
    for (Collider2D* collider : body.GetSceneObject().GetComponentsInChildren<Collider2D>()) {
        // Colliders below may belong to a nearer body, so only those that resolve to this one are
        // taken.
        if (collider->IsActiveAndEnabled() && collider->GetAttachedRigidbody() == &body)
            AttachCollider(*collider);
    }
}

// Copies the current velocities into the component and switches the Box2D body off. The body
// itself is kept for a later AddBody.
void PhysicsWorld2D::DisableBody(Rigidbody2D& body) {
    if (b2Body* b = _impl->BodyOf(body)) {
        body._velocity = body.GetVelocity();
        body._angularVelocity = body.GetAngularVelocity();
        b->SetEnabled(false);
    }
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
    Impl& impl = *_impl;
    b2Body* b = impl.BodyOf(body);
    if (!b) return;
    // Gathered before detaching, which destroys the fixtures this list is walked through. A
    // collider with several fixtures is listed once.
    std::vector<Collider2D*> moved;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D* collider = Impl::ColliderOf(f);
        if (std::find(moved.begin(), moved.end(), collider) == moved.end()) moved.push_back(collider);
    }
    // Must come before DestroyBody, which frees the fixtures that the colliders still point to.
    for (Collider2D* collider : moved)
        DetachCollider(*collider);
    impl.world.DestroyBody(b);
    // Cleared before the colliders are attached again: if one still resolves to this component,
    // AttachCollider finds no Box2D body and gives it a static one.
    body._body = nullptr;
    std::erase(impl.bodies, &body);
    // Colliders that stay find another body, or make their own.
    for (Collider2D* collider : moved) {
        if (collider->IsHandleValid() && collider->IsActiveAndEnabled()) AttachCollider(*collider);
    }
}

// Rebuilds the collider's fixtures from scratch, so it also serves for a change of shape, offset
// or body.
void PhysicsWorld2D::AttachCollider(Collider2D& collider) {
    Impl& impl = *_impl;
    DetachCollider(collider);
    Rigidbody2D* owner = collider.GetAttachedRigidbody();
    // An owner may not have its Box2D body yet; the collider then gets a static one until AddBody
    // attaches it again.
    b2Body* body = owner ? impl.BodyOf(*owner) : nullptr;
    // A body whose object code moved since the last step is carried along first, as the step would:
    // the shapes are placed relative to where the body is.
    if (body) MoveBody(*owner);
    if (!body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        body = impl.world.CreateBody(&def);
        impl.PlaceBody(body, collider.GetTransform());
        collider._ownBody = body;
        impl.ownBodies.push_back(&collider);
    }
    collider._fixtureBody = body;

    // Shapes go from the collider's local space through the world into the body's space.
    const Transform& t = collider.GetTransform();
    b2Transform bodyTransform = body->GetTransform();
    auto toBody = [&](Vec2 local) {
        // The object's scale and rotation are baked into the fixture here, since a Box2D body has
        // no scale. With an unturned body at (2, 0) and a collider object at (3, 0), local (0.5,
        // 0) becomes (1.5, 0).
        Vec3 world = t.TransformPoint(Vec3(local + collider.GetOffset()));
        return b2MulT(bodyTransform, b2Vec2(world.x / impl.scale, world.y / impl.scale));
    };
    Vec3 lossy = t.GetLossyScale();
    float roundScale = std::max(std::fabs(lossy.x), std::fabs(lossy.y));
    b2FixtureDef def;
    // With a density, Box2D works out a dynamic body's mass from its shapes, replacing the
    // stand-by mass from GiveMass.
    def.density = 1.0f;
    def.friction = 0.4f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    for (const Collider2D::Shape& shape : collider.GetShapes()) {
        if (shape.circle) {
            b2CircleShape circle;
            circle.m_p = toBody(shape.centre);
            circle.m_radius = shape.radius * roundScale / impl.scale;
            if (circle.m_radius <= 0.0f) continue;
            // CreateFixture clones the shape, so a local one is enough.
            def.shape = &circle;
            collider._fixtures.push_back(body->CreateFixture(&def));
            continue;
        }
        std::vector<Vec2> outline;
        outline.reserve(shape.outline.size());
        for (Vec2 p : shape.outline) {
            b2Vec2 q = toBody(p);
            outline.push_back({q.x, q.y});
        }
        // Triangulated after the transform, so an outline whose winding was flipped by a negative
        // scale is turned round again.
        for (const auto& triangle : Triangulate(std::move(outline))) {
            b2Vec2 v[3] = {{triangle[0].x, triangle[0].y},
                           {triangle[1].x, triangle[1].y},
                           {triangle[2].x, triangle[2].y}};
            if (!UsableTriangle(v)) continue;
            b2PolygonShape polygon;
            polygon.Set(v, 3);
            def.shape = &polygon;
            collider._fixtures.push_back(body->CreateFixture(&def));
        }
    }
}

// Undoes AttachCollider and does nothing harmful to a collider that was not attached, which lets
// AttachCollider call it first every time.
void PhysicsWorld2D::DetachCollider(Collider2D& collider) {
    Impl& impl = *_impl;
    auto* body = static_cast<b2Body*>(collider._fixtureBody);
    if (body) {
        for (void* fixture : collider._fixtures)
            body->DestroyFixture(static_cast<b2Fixture*>(fixture));
    }
    collider._fixtures.clear();
    // Losing its last fixture leaves a dynamic body massless again. A static body of the
    // collider's own is destroyed below instead.
    if (body && !collider._ownBody) GiveMass(body);
    collider._fixtureBody = nullptr;
    if (collider._ownBody) {
        impl.world.DestroyBody(static_cast<b2Body*>(collider._ownBody));
        collider._ownBody = nullptr;
        std::erase(impl.ownBodies, &collider);
    }
    // A collider that leaves stops touching; forget its pairs so that it can begin again later.
    std::erase_if(impl.touching, [&](const auto& entry) {
        return entry.first.first == &collider || entry.first.second == &collider;
    });
}

// Places the body at its object's pose and records that pose, so Step does not repeat the move.
void PhysicsWorld2D::MoveBody(Rigidbody2D& body) {
    if (b2Body* b = _impl->BodyOf(body)) {
        _impl->PlaceBody(b, body.GetTransform());
        body._syncedPosition = PlanarPosition(body.GetTransform());
        body._syncedAngle = PlanarAngle(body.GetTransform());
    }
}

void PhysicsWorld2D::Step(float dt) {
    Impl& impl = *_impl;
    // A zero step changes nothing, and moves made by code wait for the next positive one.
    if (dt <= 0.0f) return;
    // Objects that code moved since the last step carry their bodies along.
    for (Rigidbody2D* body : impl.bodies) {
        const Transform& t = body->GetTransform();
        // Compared with the pose last recorded from the transform, not with the Box2D body, so
        // rounding between the two does not look like a move.
        if (PlanarPosition(t) != body->_syncedPosition || !SameAngle(PlanarAngle(t), body->_syncedAngle))
            MoveBody(*body);
    }
    for (Collider2D* collider : impl.ownBodies) {
        auto* b = static_cast<b2Body*>(collider->_ownBody);
        const Transform& t = collider->GetTransform();
        b2Vec2 p = b->GetPosition();
        Vec2 now = PlanarPosition(t);
        // These colliders keep no recorded pose, so the static body's own pose is converted back
        // and compared.
        if (now != Vec2{p.x * impl.scale, p.y * impl.scale} ||
            !SameAngle(PlanarAngle(t), b->GetAngle() * RadToDeg)) {
            impl.PlaceBody(b, t);
        }
    }

    // Uses 8 velocity and 3 position iterations. BeginContact runs inside this call, while Box2D
    // is locked against changes, which is why contacts are queued.
    impl.world.Step(dt, 8, 3);

    for (Rigidbody2D* body : impl.bodies) {
        b2Body* b = impl.BodyOf(*body);
        // Static and disabled bodies are not moved by the simulation, so their objects keep their
        // pose.
        if (!b->IsEnabled() || body->_bodyType == BodyType2D::Static) continue;
        Transform& t = body->GetTransform();
        b2Vec2 p = b->GetPosition();
        Vec3 position = t.GetPosition();
        // Only x, y and the z angle come from Box2D; depth and the other two angles are kept.
        t.SetPosition({p.x * impl.scale, p.y * impl.scale, position.z});
        Vec3 euler = t.GetEulerAngles();
        t.SetEulerAngles({euler.x, euler.y, b->GetAngle() * RadToDeg});
        // Read back from the transform, so any rounding in its setters is part of the recorded
        // pose.
        body->_syncedPosition = PlanarPosition(t);
        body->_syncedAngle = PlanarAngle(t);
    }

    // Emptied before any handler runs, so the loop walks a list that handlers cannot change.
    std::vector<Impl::Pending> begun = std::exchange(impl.pending, {});
    for (Impl::Pending& contact : begun) {
        if (!contact.a || !contact.b) continue;
        Collider2D& a = *contact.a;
        Collider2D& b = *contact.b;
        impl.Dispatch(a, b, contact.point);
        // Checked again because the first side's handlers may have destroyed either collider.
        if (contact.a && contact.b) impl.Dispatch(b, a, contact.point);
    }
}

} // namespace Engine
