/*
 * Checks name search below a transform, delayed destruction of children and the reordering of
 * siblings. The fixture builds a fresh tree for each test and gives the name "Label" to the root,
 * a direct child and a grandchild, so a wrong search order or depth returns a different object.
 * The sorter test adds its own parent with four rows. Removal takes effect only when a frame is
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "shared/extensions/SceneObjectSorter.h"

using Engine::SceneObject;
using Tarnwick::Extensions::SceneObjectExtension;

namespace {

// Carries no behaviour; it only marks one of the equally named objects so that the typed search
// can tell them apart.
class Marker : public Engine::Component {};

class SceneObjectHelpers : public TestSupport::FrameFixture {
protected:
    // root
    //   Panel            (child 0)
    //     Banner
    //       Label        (grandchild under child 0)
    //       Name
    //   Label            (child 1)
    void SetUp() override {
        FrameFixture::SetUp();
        root = SceneObject::Create("Label"); // the target's own name must never match
        panel = SceneObject::Create("Panel", root);
        banner = SceneObject::Create("Banner", panel);
        deepLabel = SceneObject::Create("Label", banner);
        bannerName = SceneObject::Create("Name", banner);
        // Children are numbered in creation order, so this must come after Panel. As child 0 it
        // would be met before the deep Label and the recursive search would give another answer.
        childLabel = SceneObject::Create("Label", root);
        childLabel->AddComponent<Marker>();
    }
    Engine::Transform* Search(std::string_view name, bool recursive) {
        return SceneObjectExtension::SearchForNamedChild(root->GetTransform(), name, recursive);
    }
    SceneObject* root = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* banner = nullptr;
    SceneObject* deepLabel = nullptr;
    SceneObject* bannerName = nullptr;
    SceneObject* childLabel = nullptr;
};

// Pairs a sort key with a scene object for the sorter. The object is borrowed, not owned, and has
// to stay alive while the sort uses its transform.
struct SortItem : Tarnwick::ISortableSceneObject {
    SortItem(int key, SceneObject* object) : key(key), object(object) {}
    int SortOrder() const override { return key; }
    Engine::Transform& SortTransform() const override { return object->GetTransform(); }
    int key;
    SceneObject* object;
};

} // namespace

TEST_F(SceneObjectHelpers, PathWalkAndDepthFirstSearch) {
    // Without recursion a slash steps down one level at a time, Panel, then Banner, then Name. A
    // step that is not found ends the walk with null.
    EXPECT_EQ(Search("Panel/Banner/Name", false), &bannerName->GetTransform());
    EXPECT_EQ(Search("Panel/Missing", false), nullptr);
    EXPECT_EQ(Search("Label", false), &childLabel->GetTransform()) << "a direct lookup sees only children";

    // The search goes all the way down through Panel before it tries the root's second child, so
    // depth beats nearness.
    EXPECT_EQ(Search("Label", true), &deepLabel->GetTransform()) << "the grandchild under child 0 wins";
    EXPECT_EQ(Search("Name", true), &bannerName->GetTransform());
    // The recursive search compares the whole text, slash included, with the name of each single
    // object.
    EXPECT_EQ(Search("Banner/Name", true), nullptr) << "no path meaning when recursive";
    banner->SetName("Other");
    // With the deep Label renamed, the search has to come back out of the Panel branch
    // empty-handed and go on to the next child.
    deepLabel->SetName("Other");
    EXPECT_EQ(Search("Label", true), &childLabel->GetTransform());
    childLabel->SetName("Other");
    EXPECT_EQ(Search("Label", true), nullptr) << "the target itself is never compared";
}

TEST_F(SceneObjectHelpers, TypedSearchAndDestroyAllChildren) {
    EXPECT_NE(SceneObjectExtension::SearchForNamedChild<Marker>(root->GetTransform(), "Label", false),
              nullptr);
    // The typed search stops at the first name match, the deep Label, and then asks it for a
    // Marker. It does not go on to the child Label, which has one.
    EXPECT_EQ(SceneObjectExtension::SearchForNamedChild<Marker>(root->GetTransform(), "Label", true), nullptr)
        << "the found object has no Marker";
    EXPECT_EQ(SceneObjectExtension::SearchForNamedChild<Marker>(root->GetTransform(), "Nothing", true),
              nullptr);

    // A handle turns false once its object is gone, which a raw pointer could not show.
    Engine::Handle<SceneObject> grandchild(deepLabel);
    // Returns the transform it was given, so calls can be chained.
    EXPECT_EQ(&SceneObjectExtension::DestroyAllChildren(root->GetTransform()), &root->GetTransform());
    EXPECT_EQ(root->GetChildCount(), 2u) << "destruction waits for the end of the frame";
    RunFrames(1);
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_FALSE(grandchild) << "grandchildren go with their parents";
}

TEST_F(SceneObjectHelpers, SorterOrdersSiblingsByKeyKeepingTiesInInputOrder) {
    SceneObject* parent = SceneObject::Create("Rows");
    std::vector<SceneObject*> objects;
    for (const char* name : {"a", "b", "c", "d"})
        objects.push_back(SceneObject::Create(name, parent));
    // The keys are a = 3, b = 1, c = 3, d = 0. Sorted upwards that is d, b, then a before c,
    // because equal keys keep their input order.
    std::vector<SortItem> items = {{3, objects[0]}, {1, objects[1]}, {3, objects[2]}, {0, objects[3]}};
    // The pointers refer into items, so items must not grow from here on, or they would dangle.
    std::vector<SortItem*> pointers;
    for (auto& item : items)
        pointers.push_back(&item);
    Tarnwick::SceneObjectSorter<SortItem>::Sort(pointers);
    // The sort shows in the scene itself, so the order is read back from the parent's children and
    // not from the pointers.
    std::string order;
    for (std::size_t i = 0; i < parent->GetChildCount(); ++i)
        order += parent->GetChild(i)->GetName();
    EXPECT_EQ(order, "dbac");
}
