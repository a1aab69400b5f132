/*
 * Drives 2D bodies through whole fixed steps and checks where they end up and which contacts they
 * report. MakeBody builds a scene object with a body, the tests hang colliders and a ContactLog on
 * it, and Steps advances the frame loop that moves the physics world. That world is a single
 * shared instance, so SetUp restores gravity before a test, and the length-scale test puts its own
 * change back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace {

// Records every contact-begin its object hears, by the other object's name.
class ContactLog : public Component, public ICollisionListener2D {
public:
    // Appends without removing duplicates, so a second begin for the same pair would lengthen the
    // list and fail the whole-vector comparisons in the tests.
    void OnCollisionEnter2D(const Collision2D& collision) override {
        others.push_back(collision.otherObject->GetName());
    }
    std::vector<std::string> others;
};

class Physics2DTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Gravity lives in the shared world and some tests set it to zero, so it must be set again
        // here for the next one.
        PhysicsWorld2D::Instance().SetGravity({0, -9.81f});
    }

    static SceneObject* MakeBody(const char* name, Vec2 position, BodyType2D type = BodyType2D::Dynamic) {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform().SetPosition(Vec3(position));
        object->AddComponent<Rigidbody2D>()->SetBodyType(type);
        return object;
    }

    // Runs fixed steps only: frames of exactly one fixed step each.
    static void Steps(int count) { RunFrames(count, Time::fixedDeltaTime()); }
};

TEST_F(Physics2DTest, BodiesFallUnderGravityAndKeepTheirVelocities) {
    SceneObject* falling = MakeBody("Falling", {0, 10});
    SceneObject* floating = MakeBody("Floating", {5, 10});
    // With no gravity and no angular drag the motion is uniform: 5 + 2 x 1 s gives x = 7, and 90
    // degrees a second gives a rotation of 90.
    floating->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    floating->GetComponent<Rigidbody2D>()->SetAngularDrag(0.0f);
    floating->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
    floating->GetComponent<Rigidbody2D>()->SetAngularVelocity(90.0f);
    SceneObject* kinematic = MakeBody("Kinematic", {-5, 10}, BodyType2D::Kinematic);

    Steps(50); // one second
    // The exact fall is 4.905. An integrator that updates velocity before position falls 9.81 x
    // 0.02 x 0.02 x 1275 = 5.003 in 50 steps, so the tolerance has to allow for about 0.1.
    EXPECT_NEAR(falling->GetTransform().GetPosition().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(falling->GetComponent<Rigidbody2D>()->GetVelocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(floating->GetTransform().GetPosition().x, 7.0f, 1e-3f);
    EXPECT_NEAR(floating->GetComponent<Rigidbody2D>()->GetRotation(), 90.0f, 0.5f);
    EXPECT_EQ(kinematic->GetTransform().GetPosition(), Vec3(-5, 10, 0));

    // Moving the object by hand carries the body along; a disabled body stays where it is.
    falling->GetTransform().SetPosition({0, 100, 0});
    // The body is falling at about 9.81 by now and would drop 0.196 in the next step. From rest it
    // drops about 0.004, inside the 0.01 tolerance below.
    falling->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    floating->GetComponent<Rigidbody2D>()->SetEnabled(false);
    Steps(1);
    EXPECT_NEAR(falling->GetTransform().GetPosition().y, 100.0f, 0.01f);
    EXPECT_NEAR(floating->GetTransform().GetPosition().x, 7.0f, 1e-3f);
    floating->GetComponent<Rigidbody2D>()->SetEnabled(true);
    Steps(1);
    // The velocity of 2 survived the time spent disabled: one step adds 2 x 0.02 = 0.04.
    EXPECT_NEAR(floating->GetTransform().GetPosition().x, 7.04f, 1e-3f);
}

TEST_F(Physics2DTest, TwoBodiesCollidingRaiseOneContactBeginOnEachSideNamingTheOther) {
    // Without gravity the two bodies meet head-on along x and the bystander stays out of their
    // way.
    PhysicsWorld2D::Instance().SetGravity({0, 0});
    SceneObject* fruit = MakeBody("Fruit", {-2, 0});
    // A concave outline from the sprite's physics shape, split into several pieces, still touches once.
    auto texture = std::make_shared<Texture>(4, 4);
    Sprite::Settings settings;
    // The vertex at (0, 0) notches the top edge, which makes the outline concave.
    settings.physicsShapes = {{{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}}};
    auto* polygon = fruit->AddComponent<PolygonCollider2D>();
    polygon->SetPathsFromSprite(*Sprite::Create(texture, settings), 0.5f);
    auto* fruitLog = fruit->AddComponent<ContactLog>();
    fruit->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});

    SceneObject* blade = MakeBody("Blade", {2, 0});
    blade->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* bladeLog = blade->AddComponent<ContactLog>();
    blade->GetComponent<Rigidbody2D>()->SetVelocity({-3, 0});

    SceneObject* bystander = MakeBody("Bystander", {0, 10});
    bystander->AddComponent<CircleCollider2D>();
    auto* bystanderLog = bystander->AddComponent<ContactLog>();

    // 60 steps are 1.2 s. The centres start 4 apart and close at 6 a second, so the shapes touch
    // before 0.67 s and have time left to separate.
    Steps(60);
    EXPECT_EQ(fruitLog->others, std::vector<std::string>{"Blade"});
    EXPECT_EQ(bladeLog->others, std::vector<std::string>{"Fruit"});
    EXPECT_TRUE(bystanderLog->others.empty());
    // Had they passed through each other, fruit would be near -2 + 3.6 = 1.6 and blade near -1.6,
    // and this comparison would fail.
    EXPECT_LT(fruit->GetTransform().GetPosition().x,
              blade->GetTransform().GetPosition().x); // they bounced apart
}

TEST_F(Physics2DTest, DisabledCollidersDoNotCollideAndStaticCollidersStopBodies) {
    // The ground gets a collider but no Rigidbody2D, which makes it static.
    SceneObject* ground = SceneObject::Create("Ground");
    auto* floor = ground->AddComponent<PolygonCollider2D>();
    // The top edge lies at y = 0, so a circle at rest has its centre at a height equal to its
    // radius.
    floor->SetPath(0, {{-10, -1}, {10, -1}, {10, 0}, {-10, 0}});
    auto* groundLog = ground->AddComponent<ContactLog>();

    SceneObject* ghost = MakeBody("Ghost", {-3, 2});
    // Ghost starts above the floor's span of -10 to 10, so nothing but the disabled collider lets
    // it through. In 2 s it falls about 19.6 units, far below the -5 checked later.
    ghost->AddComponent<CircleCollider2D>()->SetEnabled(false);
    SceneObject* ball = MakeBody("Ball", {3, 2});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    // A collider that gets its body afterwards moves over onto it.
    SceneObject* late = SceneObject::Create("Late");
    late->GetTransform().SetPosition({6, 3, 0});
    // The order matters here: the collider exists first and the body comes second, the reverse of
    // what MakeBody leads to.
    late->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    late->AddComponent<Rigidbody2D>();

    Steps(100);
    EXPECT_NEAR(late->GetTransform().GetPosition().y, 0.25f, 0.05f);
    EXPECT_LT(ghost->GetTransform().GetPosition().y, -5.0f);
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.5f, 0.05f);
    // Order counts in this comparison. Ball falls 1.5 units in about 0.55 s and Late falls 2.75 in
    // about 0.75 s, so Ball lands first.
    EXPECT_EQ(groundLog->others, (std::vector<std::string>{"Ball", "Late"}));
}

// An object moved by code and then given new outlines, before any step, collides where it now is.
TEST_F(Physics2DTest, OutlinesGivenAfterAMoveHangOnTheBodyWhereItNowIs) {
    SceneObject* ground = SceneObject::Create("Ground");
    // The ground now spans x from 8 to 12, so a fruit left at its starting x of 0 would miss it.
    ground->GetTransform().SetPosition({10, 0, 0});
    ground->AddComponent<PolygonCollider2D>()->SetPath(0, {{-2, -1}, {2, -1}, {2, 0}, {-2, 0}});
    SceneObject* fruit = MakeBody("Fruit", {0, 5});
    auto* outline = fruit->AddComponent<PolygonCollider2D>();
    auto* log = fruit->AddComponent<ContactLog>();
    // This step runs the simulation with the fruit at its first position, so the move that follows
    // has an old place to differ from.
    Steps(1);
    fruit->GetTransform().SetPosition({10, 2, 0}); // spawned above the ground
    // No step may come between the move and this call, as that gap is what the test covers. Shapes
    // attached at the old x = 0 would fall past the ground and log nothing.
    outline->SetPath(0, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    Steps(100);
    EXPECT_EQ(log->others, std::vector<std::string>{"Ground"});
    EXPECT_NEAR(fruit->GetTransform().GetPosition().y, 0.5f, 0.05f);
}

TEST_F(Physics2DTest, LengthScaleLetsPixelSizedScenesMoveFast) {
    PhysicsWorld2D& world = PhysicsWorld2D::Instance();
    EXPECT_THROW(world.SetLengthScale(0.0f), std::invalid_argument);
    // The scale has to change before MakeBody, because the call throws std::logic_error once a
    // body exists, as checked below.
    world.SetLengthScale(100.0f);
    world.SetGravity({0, 0});
    SceneObject* fruit = MakeBody("Fruit", {0, 0});
    fruit->AddComponent<CircleCollider2D>()->SetRadius(40.0f);
    fruit->GetComponent<Rigidbody2D>()->SetVelocity({0, 400});
    EXPECT_THROW(world.SetLengthScale(1.0f), std::logic_error);
    // One second at 400 units a second, or 8 units a step, must arrive in full. A speed cap suited
    // to small scenes would leave the fruit short of 400.
    Steps(50);
    EXPECT_NEAR(fruit->GetTransform().GetPosition().y, 400.0f, 0.5f);
    SceneObject::Destroy(fruit);
    // A frame of zero length lets the destruction take effect without moving the simulation on.
    // The body must be gone before the scale can be set back to 1 for later tests.
    RunFrames(1, 0.0f);
    world.SetLengthScale(1.0f);
}

} // namespace
