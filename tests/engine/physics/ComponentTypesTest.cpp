/*
 * Checks that component types registered for rendering, physics and animation can be built from
 * JSON templates. The fixture fills the inherited registry; a test writes a template, instantiates
 * it by name and reads the values back through the components' getters. Bad property values must
 * yield no object at all and an error naming the component and property.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimComponentTypes.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/scene/TemplateFixture.h"

using namespace Engine;

namespace {

class ComponentTypesTest : public TestSupport::TemplateFixture {
protected:
    // GoogleTest calls this before each test. The override has to call the base SetUp itself,
    // since it replaces it.
    void SetUp() override {
        TemplateFixture::SetUp();
        RenderComponentTypes::Register(registry);
        PhysicsComponentTypes::Register(registry);
        // The Animator's controller is found by name through this callback. Only "Chest" resolves,
        // to one layer with the single state "Closed"; another name gives null.
        AnimComponentTypes::Register(registry, [](std::string_view name) {
            return name == "Chest"
                       ? AnimatorController::FromJson(R"({"layers": [{"states": [{"name": "Closed"}]}]})")
                       : nullptr;
        });
    }
};

TEST_F(ComponentTypesTest, TemplatesSetTheEngineComponentsUp) {
    WriteTemplate("Rig", R"({
        "name": "Rig",
        "components": [
            {"type": "Camera", "properties": {"fieldOfView": 70, "orthographic": false, "clearMode": 1, "backgroundColour": "#00FF00"}},
            {"type": "PostProcessVolume", "properties": {"depthOfField": {"focusDistance": 1, "aperture": 25}}},
            {"type": "ParticleSystem", "properties": {"looping": false, "burstCount": 6}},
            {"type": "CapsuleCollider", "properties": {"radius": 0.2, "height": 1.5, "direction": 2}},
            {"type": "Rigidbody2D", "properties": {"bodyType": 1, "gravityScale": 0}},
            {"type": "PolygonCollider2D", "properties": {"paths": [[[0, 0], [1, 0], [0, 1]], [[2, 2], [3, 2], [3, 3]]]}},
            {"type": "Animator", "properties": {"controller": "Chest", "speed": 0.5}}
        ]
    })");
    SceneObject* rig = templates.Instantiate("Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_FLOAT_EQ(rig->GetComponent<Camera>()->GetFieldOfView(), 70.0f);
    EXPECT_EQ(rig->GetComponent<Camera>()->GetClearMode(), CameraClearMode::SolidColour);
    EXPECT_EQ(rig->GetComponent<Camera>()->GetBackgroundColour(), Colour::Green());
    ASSERT_NE(rig->GetComponent<PostProcessVolume>()->GetDepthOfField(), nullptr);
    EXPECT_FLOAT_EQ(rig->GetComponent<PostProcessVolume>()->GetDepthOfField()->aperture, 25.0f);
    // The template sets just focusDistance and aperture, so 50 is the default that survives a
    // partial depthOfField.
    EXPECT_FLOAT_EQ(rig->GetComponent<PostProcessVolume>()->GetDepthOfField()->focalLength, 50.0f);
    EXPECT_FALSE(rig->GetComponent<ParticleSystem>()->GetSettings().looping);
    EXPECT_EQ(rig->GetComponent<ParticleSystem>()->GetSettings().burstCount, 6);
    // Choices are given as integers: direction 2 is Z, just as clearMode 1 is SolidColour and
    // bodyType 1 is Kinematic.
    EXPECT_EQ(rig->GetComponent<CapsuleCollider>()->GetDirection(), CapsuleCollider::Axis::Z);
    EXPECT_EQ(rig->GetComponent<Rigidbody2D>()->GetBodyType(), BodyType2D::Kinematic);
    EXPECT_EQ(rig->GetComponent<PolygonCollider2D>()->GetPathCount(), 2);
    // Both indices count from 0: path 1 is the second triangle, and its point 2 is (3, 3).
    EXPECT_EQ(rig->GetComponent<PolygonCollider2D>()->GetPath(1)[2], Vec2(3, 3));
    EXPECT_TRUE(rig->GetComponent<Animator>()->GetCurrentStateInfo().IsName("Closed"));
    EXPECT_FLOAT_EQ(rig->GetComponent<Animator>()->GetSpeed(), 0.5f);
}

TEST_F(ComponentTypesTest, OutOfRangeChoicesAreRefused) {
    // Accepted values are 0 to 2, so 3 is the first one past the end.
    WriteTemplate("BadBody",
                  R"({"name": "A", "components": [{"type": "Rigidbody2D", "properties": {"bodyType": 3}}]})");
    // The single path holds the bare numbers 1 and 2 where points are expected, so the error asks
    // for an array of 2 numbers.
    WriteTemplate(
        "BadPath",
        R"({"name": "A", "components": [{"type": "PolygonCollider2D", "properties": {"paths": [[1, 2]]}}]})");
    EXPECT_EQ(templates.Instantiate("BadBody"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rigidbody2D.bodyType: expected an integer from 0 to 2"));
    EXPECT_EQ(templates.Instantiate("BadPath"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PolygonCollider2D.paths: expected an array of 2 numbers"));
}

} // namespace
