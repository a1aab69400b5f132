/*
 * Checks how scene objects behave in a tree and over time: parents, sibling order and placement,
 * component lookup, messages, routines and scene unloads. Each test builds a few objects, acts on
 * them and compares the result, stepping time by hand with RunFrames where it matters. Destruction
 * works in two steps, at once for lookups and routines and at the end of the frame for the object
 * itself, so the order of calls and frames counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// Not related to Component, so an object can find one by this interface solely from a component's
// runtime type. Greeter derives from both to make that lookup possible.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Greeter : public Component, public IGreeter {
public:
    explicit Greeter(std::string text = "hello") : _text(std::move(text)) {}
    std::string Greet() const override { return _text; }

private:
    std::string _text;
};

class Plain : public Component {};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using SceneObjectTest = TestSupport::FrameFixture;

TEST_F(SceneObjectTest, HierarchyOrderAndPaths) {
    SceneObject* root = SceneObject::Create("Panel");
    SceneObject* contents = SceneObject::Create("Contents", root);
    SceneObject* first = SceneObject::Create("Button", contents);
    SceneObject* second = SceneObject::Create("Button", contents);
    SceneObject* third = SceneObject::Create("Label", contents);

    EXPECT_EQ(root->FindChild("Contents/Button"), first); // the first of that name
    EXPECT_EQ(root->FindChild("Contents/Missing"), nullptr);
    // A trailing slash leaves an empty last name, which matches no child, and an empty path does
    // not mean the object itself.
    EXPECT_EQ(root->FindChild("Contents/"), nullptr);
    EXPECT_EQ(root->FindChild(""), nullptr);
    EXPECT_TRUE(third->IsChildOf(root));
    EXPECT_TRUE(root->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(third));
    EXPECT_NE(first->GetInstanceId(), second->GetInstanceId());

    // The order becomes Label, first, second. Moving first to 99 then gives Label, second, first,
    // so index 2 holds it and index 3 is past the end and yields null.
    third->SetAsFirstSibling();
    EXPECT_EQ(contents->GetChild(0), third);
    EXPECT_EQ(first->GetSiblingIndex(), 1);
    first->SetSiblingIndex(99); // clamped to the last place
    EXPECT_EQ(contents->GetChild(2), first);
    EXPECT_EQ(contents->GetChild(3), nullptr);

    // second lies below root, so this would close a loop in the tree. The throw must leave the
    // tree as it was, since the next lines go on using it.
    EXPECT_THROW(root->SetParent(second), std::invalid_argument);
    second->SetParent(nullptr);
    EXPECT_EQ(second->GetParent(), nullptr);
    EXPECT_EQ(SceneRegistry::Instance().GetActiveScene().GetRoot(1), second);
    EXPECT_EQ(contents->GetChildCount(), 2u);
}

TEST_F(SceneObjectTest, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    SceneObject* kept = SceneObject::Create("Kept");
    kept->GetTransform().SetPosition({10, 0, 4});
    SceneObject* moved = SceneObject::Create("Moved");
    moved->GetTransform().SetPosition({1, 0, 0});

    // With true the world placement is kept and the local one is worked out. The offset (0, 0, 4)
    // turned back by 90 degrees is (-4, 0, 0), and halved by the parent's scale gives (-2, 0, 0).
    kept->SetParent(parent, true);
    ExpectNear(kept->GetTransform().GetPosition(), {10, 0, 4});
    ExpectNear(kept->GetTransform().GetLossyScale(), {1, 1, 1});
    ExpectNear(kept->GetTransform().GetLocalPosition(), {-2, 0, 0}); // +z world is -x in the turned parent

    // With false the local values stay and the world follows. Local (1, 0, 0) scales to (2, 0, 0),
    // turns to (0, 0, -2) and lands at (10, 0, -2).
    moved->SetParent(parent, false);
    ExpectNear(moved->GetTransform().GetLocalPosition(), {1, 0, 0});
    ExpectNear(moved->GetTransform().GetPosition(), {10, 0, -2});
    ExpectNear(parent->GetTransform().InverseTransformPoint(moved->GetTransform().GetPosition()), {1, 0, 0});
    ExpectNear(moved->GetTransform().Forward(), {1, 0, 0});
}

TEST_F(SceneObjectTest, ComponentLookups) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* hidden = SceneObject::Create("Hidden", root);
    SceneObject* leaf = SceneObject::Create("Leaf", hidden);
    auto* deep = leaf->AddComponent<Greeter>("deep");
    // Switching off the parent also makes Leaf inactive in the tree, so the default lookups below
    // pass over it too.
    hidden->SetActive(false);
    auto* top = root->AddComponent<Greeter>("top");
    root->AddComponent<Plain>();

    EXPECT_EQ(root->GetComponent<IGreeter>(), top); // by interface
    EXPECT_EQ(root->GetComponents<Component>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Greeter>().size(), 1u); // the inactive branch is skipped
    EXPECT_EQ(root->GetComponentsInChildren<Greeter>(true), (std::vector<Greeter*>{top, deep}));
    EXPECT_EQ(leaf->GetComponentInChildren<Greeter>(), nullptr);
    EXPECT_EQ(leaf->GetComponentInChildren<Greeter>(true), deep);
    EXPECT_EQ(leaf->GetComponentInParent<Plain>(), root->GetComponent<Plain>()); // inactive levels skipped
    // Counting inactive objects, the search starts at leaf itself, so it meets deep before
    // reaching top.
    EXPECT_EQ(leaf->GetComponentInParent<Greeter>(true), deep);
    EXPECT_EQ(SceneRegistry::Instance().FindFirstComponent<Greeter>(), top);

    SceneObject::DestroyComponent(top);
    EXPECT_EQ(root->GetComponent<IGreeter>(), nullptr); // destroyed ones are never returned
}

TEST_F(SceneObjectTest, MessagesNeedAReceiver) {
    TestSupport::LogCapture capture;
    SceneObject* object = SceneObject::Create("Bird");
    std::vector<std::string> received;
    // Both components register the same name, and the handlers run in the order they were added.
    // The argument is a view, so it is copied into a string before it is stored.
    object->AddComponent<Plain>()->RegisterMessage(
        "OnStep", [&](std::string_view arg) { received.push_back("a " + std::string(arg)); });
    object->AddComponent<Plain>()->RegisterMessage(
        "OnStep", [&](std::string_view arg) { received.push_back("b " + std::string(arg)); });

    EXPECT_TRUE(object->SendMessage("OnStep", "left"));
    EXPECT_EQ(received, (std::vector<std::string>{"a left", "b left"}));
    EXPECT_FALSE(object->SendMessage("OnJump"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Message 'OnJump' on 'Bird' has no receiver"));
}

TEST_F(SceneObjectTest, ComponentRoutinesStopWhenDisabledOrDestroyed) {
    TestSupport::LogCapture capture;
    int steps = 0;
    // The captures live in this lambda and not in the coroutine's frame, so the lambda must stay
    // alive as long as a routine made from it may resume. Keeping it in a named local does that.
    auto counting = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    };
    SceneObject* object = SceneObject::Create("A");
    auto* component = object->AddComponent<Plain>();
    // The body runs to its first co_await at the start, making one step, and the next frame makes
    // the second.
    RoutineId id = component->StartRoutine(counting());
    RunFrames(1);
    component->SetEnabled(false);
    EXPECT_FALSE(component->IsRunning(id));
    RunFrames(1);
    EXPECT_EQ(steps, 2);

    EXPECT_FALSE(component->StartRoutine(counting())); // refused while disabled
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "Routine not started: a component on 'A' is inactive or disabled"));
    EXPECT_EQ(steps, 2);

    component->SetEnabled(true);
    id = component->StartRoutine(counting());
    SceneObject::Destroy(object); // stops its routines at once, though the object goes at the frame's end
    EXPECT_FALSE(component->IsRunning(id));
    RunFrames(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(SceneObjectTest, SurvivorsOutliveSceneUnloads) {
    TestSupport::LogCapture capture;
    SceneRegistry& registry = SceneRegistry::Instance();
    Scene& first = registry.CreateScene("First");
    Scene& second = registry.CreateScene("Second");
    std::vector<std::string> changes;
    // Subscribed after both scenes exist, so the list holds changes caused by the unload alone.
    auto subscription = registry.OnActiveSceneChanged.SubscribeScoped([&](Scene* previous, Scene* next) {
        changes.push_back((previous ? previous->GetName() : "-") + ">" + (next ? next->GetName() : "-"));
    });
    Handle<SceneObject> survivor = SceneObject::Create("Survivor");
    Handle<SceneObject> child = SceneObject::Create("Child", survivor.Get());
    Handle<SceneObject> local = SceneObject::Create("Local");
    SceneObject::DontDestroyOnLoad(survivor.Get());
    SceneObject::DontDestroyOnLoad(child.Get()); // not a root: refused with a warning

    registry.UnloadScene(first);
    EXPECT_TRUE(survivor);
    EXPECT_FALSE(local);
    // The child was refused on its own but moved along with its parent.
    EXPECT_EQ(child->GetScene(), &registry.GetDontDestroyOnLoadScene());
    EXPECT_EQ(&registry.GetActiveScene(), &second);
    EXPECT_EQ(registry.GetLoadedScenes(), (std::vector<Scene*>{&second}));
    EXPECT_EQ(changes, (std::vector<std::string>{"First>Second"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "DontDestroyOnLoad works on root objects only: 'Child' has a parent"));
}

} // namespace

namespace {

class CountingTransform : public Engine::Transform {
public:
    using Transform::Transform;
    int changes = 0;

protected:
    void OnTransformChanged() override { ++changes; }
};

TEST_F(SceneObjectTest, AReplacedTransformKeepsTheLocalPlacement) {
    SceneObject* object = SceneObject::Create("Widget");
    object->GetTransform().SetLocalPosition({1, 2, 3});
    object->GetTransform().SetLocalScale({2, 2, 2});
    auto& replaced = object->ReplaceTransform<CountingTransform>();
    EXPECT_EQ(&object->GetTransform(), &replaced);
    EXPECT_EQ(replaced.GetLocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(replaced.GetLocalScale(), (Vec3{2, 2, 2}));
    // Position and scale are carried over as one change, not one for each value, and the move
    // below adds the second.
    EXPECT_EQ(replaced.changes, 1);
    replaced.Translate({1, 0, 0});
    EXPECT_EQ(replaced.changes, 2);
}

} // namespace
