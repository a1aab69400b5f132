#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateFixture.h"

namespace {

using Engine::LogLevel;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

struct Nameplate : Engine::Component {
    std::string Title;
    int Level = 0;
    std::vector<std::string> Tags;
    std::string titleAtAwake;

protected:
    void Awake() override { titleAtAwake = Title; }
};

struct Badge : Engine::Component {
    Engine::Colour Tint;
};

// Stands in for the UI layer's rect transform.
struct TestRect : Engine::Transform {
    using Engine::Transform::Transform;
    Vec2 AnchorMin;
};

class TemplateLoaderTest : public TestSupport::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        registry.Register<Nameplate>("Nameplate")
            .Property("Title", &Nameplate::Title)
            .Property("Level", &Nameplate::Level)
            .Property("Tags", &Nameplate::Tags);
        registry.Register<Badge>("Badge").Property("Tint", &Badge::Tint);
        registry.RegisterTransform<TestRect>("RectTransform").Property("anchorMin", &TestRect::AnchorMin);
        WriteTemplate("Popups/Card", R"({
            "name": "Card",
            "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
            "components": [{"type": "Nameplate", "properties": {"Title": "Robin", "Level": 3, "Tags": ["vip"]}}],
            "children": [
                {"name": "Panel", "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.25]},
                 "children": [{"name": "Badge", "active": false, "components": [{"type": "Badge", "enabled": false, "properties": {"Tint": "#FF0000"}}]}]}
            ]
        })");
    }
};

TEST_F(TemplateLoaderTest, BuildsTheTreeWithTransformsComponentsAndProperties) {
    SceneObject* parent = SceneObject::Create("Canvas");
    SceneObject* card = templates.Instantiate("Popups/Card", parent);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetName(), "Card");
    EXPECT_EQ(card->GetParent(), parent);
    EXPECT_EQ(card->GetTransform().GetLocalPosition().y, 2.0f);
    EXPECT_EQ(card->GetTransform().GetLocalScale().x, 2.0f);

    auto* plate = card->GetComponent<Nameplate>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->Level, 3);
    EXPECT_EQ(plate->Tags, std::vector<std::string>{"vip"});
    EXPECT_EQ(plate->titleAtAwake, "Robin") << "properties are set before the component wakes";

    auto* rect = dynamic_cast<TestRect*>(&card->FindChild("Panel")->GetTransform());
    ASSERT_NE(rect, nullptr) << "the registered transform type replaced the plain one";
    EXPECT_EQ(rect->AnchorMin.y, 0.25f);

    SceneObject* badgeObject = card->FindChild("Panel/Badge");
    ASSERT_NE(badgeObject, nullptr);
    EXPECT_FALSE(badgeObject->IsActiveSelf());
    auto* badge = badgeObject->GetComponent<Badge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->IsEnabled());
    EXPECT_EQ(badge->Tint, Engine::Colour::Red());
}

TEST_F(TemplateLoaderTest, ObjectNameReplacesTheTemplateNameAndInstancesAreIndependent) {
    SceneObject* first = templates.Instantiate("Popups/Card", nullptr, "LoveBird");
    SceneObject* second = templates.Instantiate("Popups/Card");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetName(), "LoveBird");
    EXPECT_EQ(second->GetName(), "Card");
    EXPECT_NE(first->GetComponent<Nameplate>(), second->GetComponent<Nameplate>());
    EXPECT_EQ(first->GetScene(), &Engine::SceneRegistry::Instance().GetActiveScene());
}

TEST_F(TemplateLoaderTest, BadTemplatesBuildNothingAndSayWhy) {
    struct Case {
        const char* name;
        const char* json; // nullptr: no file
        const char* message;
    };
    const std::vector<Case> cases{
        {"Missing", nullptr, "Template \"Missing\" not found"},
        {"NotJson", "{ name: ", "is not a JSON object"},
        {"NoName", R"({"components": []})", "the root needs a non-empty \"name\""},
        {"UnknownType", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Ghost"}]}]})",
         "Template \"UnknownType\": A/B: unknown component type \"Ghost\""},
        {"UnknownProperty",
         R"({"name": "A", "components": [{"type": "Nameplate", "properties": {"Titel": "x"}}]})",
         "Nameplate has no property \"Titel\""},
        {"BadValue",
         R"({"name": "A", "components": [{"type": "Nameplate", "properties": {"Level": "three"}}]})",
         "Template \"BadValue\": A: Nameplate.Level: expected an integer"},
        {"BadTransform", R"({"name": "A", "transform": {"position": [1, 2]}})",
         "A: \"position\" must be an array of 3 numbers"},
        {"UnknownTransform", R"({"name": "A", "transform": {"type": "Skewed"}})",
         "unknown transform type \"Skewed\""},
        {"../Escape", nullptr, "is not a name inside its folder"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (testCase.json) WriteTemplate(testCase.name, testCase.json);
        log.Clear();
        std::size_t roots = Engine::SceneRegistry::Instance().GetActiveScene().GetRootCount();
        EXPECT_EQ(templates.Instantiate(testCase.name), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, testCase.message))
            << (log.Entries().empty() ? "" : log.Entries().back().message);
        RunFrames(1); // a half-built object is destroyed at the end of the frame
        EXPECT_EQ(Engine::SceneRegistry::Instance().GetActiveScene().GetRootCount(), roots);
    }
}

} // namespace
