/*
 * Tests building scene objects from JSON templates: trees, transforms, component properties,
 * templates inside templates, whole scenes, and the errors for bad input. SetUp registers
 * component and transform types and writes one card template; the loader, which shares that
 * registry, reads the files and turns type and property names into real objects. Further templates
 * are written by the tests that need them, before the first build that uses them. When a template
 * cannot be used, the loader returns null and logs the reason.
 */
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

// Its three registered fields cover text, whole numbers and lists. titleAtAwake is not registered,
// so a template cannot set it; it records what Title held when the component woke.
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
    // Registered as "anchorMin" and read from the "transform" block beside "type", not from a
    // component's "properties".
    Vec2 AnchorMin;
};

class TemplateLoaderTest : public TestSupport::TemplateFixture {
protected:
    // The base must be set up first. Types must be registered before a template that names them is
    // built, and the strings here, not the C++ names, are what the JSON has to match.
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
    // A null parent makes the card a root of the active scene, and the third argument overrides
    // "Card" for this instance alone.
    SceneObject* first = templates.Instantiate("Popups/Card", nullptr, "LoveBird");
    SceneObject* second = templates.Instantiate("Popups/Card");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetName(), "LoveBird");
    EXPECT_EQ(second->GetName(), "Card");
    EXPECT_NE(first->GetComponent<Nameplate>(), second->GetComponent<Nameplate>());
    EXPECT_EQ(first->GetScene(), &Engine::SceneRegistry::Instance().GetActiveScene());
}

TEST_F(TemplateLoaderTest, TemplatesInstantiateOthersAndSetTagsAndLayers) {
    // The three children instantiate the same card in different ways: one overrides name, state,
    // tag, layer and position, one overrides nothing, and one goes through a second template that
    // renames and deactivates it. Widgets/Plain may be written after this file, since it is not
    // needed until Panels/Shop is instantiated.
    WriteTemplate("Panels/Shop", R"({
        "name": "Shop", "tag": "Panel", "layer": 5,
        "children": [
            {"template": "Popups/Card", "name": "Offer", "active": false, "tag": "Offer", "layer": 6,
             "transform": {"position": [0, 5, 0]}},
            {"template": "Popups/Card"},
            {"template": "Widgets/Plain"}
        ]
    })");
    // An instance as a template's root: the outer name, the inner tree.
    WriteTemplate("Widgets/Plain", R"({"template": "Popups/Card", "name": "Plain", "active": false})");
    SceneObject* shop = templates.Instantiate("Panels/Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->CompareTag("Panel"));
    EXPECT_EQ(shop->GetLayer(), 5);

    SceneObject* offer = shop->FindChild("Offer");
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->IsActiveSelf());
    EXPECT_TRUE(offer->CompareTag("Offer"));
    EXPECT_EQ(offer->GetLayer(), 6);
    // Overrides apply field by field: (0, 5, 0) replaces the card's (1, 2, 3), while its scale of
    // 2 stays because the instance names none.
    EXPECT_EQ(offer->GetTransform().GetLocalPosition(), Vec3(0, 5, 0)) << "the instance's placement wins";
    EXPECT_EQ(offer->GetTransform().GetLocalScale(), Vec3(2, 2, 2)) << "the rest comes from the template";
    EXPECT_EQ(offer->GetComponent<Nameplate>()->Title, "Robin");
    ASSERT_NE(offer->FindChild("Panel/Badge"), nullptr);
    EXPECT_NE(dynamic_cast<TestRect*>(&offer->FindChild("Panel")->GetTransform()), nullptr);

    SceneObject* card = shop->FindChild("Card");
    ASSERT_NE(card, nullptr) << "an instance without a name keeps its template's";
    EXPECT_TRUE(card->IsActiveSelf());
    // Shop's tag does not pass down to its children.
    EXPECT_TRUE(card->CompareTag("Untagged"));
    EXPECT_NE(card->GetComponent<Nameplate>(), offer->GetComponent<Nameplate>());
    SceneObject* plain = shop->FindChild("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsActiveSelf());
    EXPECT_NE(plain->FindChild("Panel/Badge"), nullptr);

    // A scene composed of templates.
    WriteScene("Shop", R"({"scene": "Shop", "objects": [{"template": "Panels/Shop", "active": false}]})");
    const Engine::ObjectTemplate* sceneTemplate = templates.GetScene("Shop");
    ASSERT_NE(sceneTemplate, nullptr);
    Engine::Scene& scene = Engine::SceneRegistry::Instance().CreateScene("Shop");
    std::vector<std::pair<SceneObject*, bool>> roots;
    // The roots are handed back with a flag each. Here it is false because the scene file says
    // "active": false, although Panels/Shop does not; objects further down, such as Offer, are not
    // listed.
    ASSERT_TRUE(templates.BuildSceneHeld(*sceneTemplate, scene, roots));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].first->GetName(), "Shop");
    EXPECT_FALSE(roots[0].second);
    EXPECT_NE(roots[0].first->FindChild("Offer/Panel/Badge"), nullptr);
}

TEST_F(TemplateLoaderTest, BadTemplatesBuildNothingAndSayWhy) {
    struct Case {
        const char* name;
        const char* json; // nullptr: no file
        // A part of the error expected in the log. Paths such as A/B name the objects from the
        // template's root down to the faulty one.
        const char* message;
    };
    // Files stay in the folder from case to case, so order matters: BadInner instantiates
    // UnknownType, which an earlier case wrote. Placed before it, BadInner would fail for a
    // missing template and log another message.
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
        {"BadLayer", R"({"name": "A", "layer": 32})", "A: \"layer\" must be an integer from 0 to 31"},
        {"Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})",
         "Template \"Loop\": Loop/Loop: template \"Loop\" includes itself (Loop -> Loop)"},
        {"Ping", R"({"name": "Ping", "children": [{"template": "Pong"}]})",
         "Template \"Ping\": Ping/Pong/Back: template \"Ping\" includes itself (Ping -> Pong -> Ping)"},
        {"MissingInner", R"({"name": "A", "children": [{"template": "Nowhere"}]})",
         "A/Nowhere: the template \"Nowhere\" it instantiates cannot be used"},
        {"BadInner", R"({"name": "A", "children": [{"template": "UnknownType", "name": "Inner"}]})",
         "Template \"BadInner\": A/Inner/B: unknown component type \"Ghost\""},
        {"InstanceWithChildren",
         R"({"name": "A", "children": [{"template": "Popups/Card", "children": []}]})",
         "A/[Popups/Card]: an instance of a template takes no \"children\""},
    };
    // Ping's case needs this file to exist. Ping instantiates Pong, and Pong instantiates Ping
    // under the name Back, so the error's path is Ping/Pong/Back and the chain it reports ends at
    // Ping again.
    WriteTemplate("Pong", R"({"name": "Pong", "children": [{"template": "Ping", "name": "Back"}]})");
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Cases without JSON write no file: one tests an absent template, the other a name that
        // leaves the folder and is refused as a name.
        if (testCase.json) WriteTemplate(testCase.name, testCase.json);
        // Cleared for each case, so that an error left by the previous one cannot satisfy the
        // check.
        log.Clear();
        // Counted before the build and compared after the frame, so a leftover root of a failed
        // build shows.
        std::size_t roots = Engine::SceneRegistry::Instance().GetActiveScene().GetRootCount();
        EXPECT_EQ(templates.Instantiate(testCase.name), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, testCase.message))
            << (log.Entries().empty() ? "" : log.Entries().back().message);
        RunFrames(1); // a half-built object is destroyed at the end of the frame
        EXPECT_EQ(Engine::SceneRegistry::Instance().GetActiveScene().GetRootCount(), roots);
    }
}

} // namespace
