// Accessories on a small rig of the test's own: each on its bone, one per type, nothing changed for an
// accessory that cannot hang, the long tail's bones by their plain names, the wearer's saved set, and
// worn pieces going with the scene of their wearer.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/scene/SceneRegistry.h"
#include "world/WorldFixture.h"
#include "world/birds/Accessorisor.h"
#include "world/birds/BoneFinder.h"
#include "world/managers/AccessoriesManager.h"

namespace {

using namespace Quillmere;
using Engine::SceneObject;

// Gives each definition two attachments, so a lookup that took the first without checking its
// models would ask for "Tail", a bone the rig lacks. The default models name both rigs the tests
// build; a case that must fit neither passes its own list. Offset, rotation and scale are the same
// for every id, and the first test reads them back from the worn piece.
AccessoryData Accessory(const std::string& id, AccessoryType type, const std::string& bone,
                        std::vector<std::string> models = {"LoveBird", "KingfisherLongTail"}) {
    AccessoryData accessory;
    accessory.id = id;
    accessory.AccessoryType = type;
    AttachmentData elsewhere; // a first attachment for another rig is passed over
    elsewhere.Bone = "Tail";
    elsewhere.Models = {"PerchingBird"};
    AttachmentData attachment;
    attachment.Bone = bone;
    attachment.Offset = {0.0f, 0.05f, 0.01f};
    attachment.Rotation = {0.0f, 90.0f, 0.0f};
    attachment.Scale = 2.0f;
    attachment.Models = std::move(models);
    accessory.Attachments = {elsewhere, attachment};
    return accessory;
}

// The template list given to the manager holds the address of the base fixture's loader. The
// manager is a member of this class, so it is destroyed before that loader.
class AccessorisorTest : public WorldTests::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The template loader was built over this registry, so the render types go in before a
        // test applies an accessory and has its template built.
        Engine::RenderComponentTypes::Register(registry);
        master.accessoryData = {
            Accessory("_X015", AccessoryType::HeadWear, "Head"),
            Accessory("_X018", AccessoryType::HeadWear, "Head"),
            Accessory("_X016", AccessoryType::FaceWear, "Head"),
            Accessory("_X017", AccessoryType::Other, "Neck"),
            Accessory("_X020", AccessoryType::HeadWear, "Head", {"PerchingBird"}), // fits no rig here
            Accessory("_X019", AccessoryType::HeadWear, "Wing"),                   // a bone the rig lacks
            Accessory("_X099", AccessoryType::HeadWear, "Head"),                   // no template
        }; // "_X026" has a template but no definition
        data.SetMasterData(master);
        AccessoryTemplates bound{&templates, {}};
        for (const char* id : {"_X015", "_X016", "_X017", "_X018", "_X019", "_X020", "_X026"})
            bound.names.push_back(std::string(AccessoryTemplates::Folder) + id);
        accessories.Initialise(Engine::Inject<AccessoryTemplates, "AccessoryTemplates">(bound));
    }

    // A wearer with the bones "Animator/Root/Neck" and "Animator/Root/Head" (each name after `prefix`)
    // found by the animator's bone finder from "Root", as the bird templates hold them, and an inactive
    // "Head" before them.
    Accessorisor& Wearer(const std::string& model, const std::string& prefix = "") {
        SceneObject* bird = SceneObject::Create("Bird");
        SceneObject* animator = SceneObject::Create("Animator", bird);
        // The animator stays inactive until its bones exist and RootBone is set, so the finder is
        // never active with a half-built skeleton.
        animator->SetActive(false);
        // This decoy sits outside the root bone and comes before it among the children. A search
        // by name from the animator would meet it first; one from the root bone cannot.
        SceneObject::Create(prefix + "Head", animator)->SetActive(false);
        SceneObject* root = SceneObject::Create(prefix + "Root", animator);
        SceneObject::Create(prefix + "Neck", root);
        SceneObject::Create(prefix + "Head", root);
        animator->AddComponent<BoneFinder>()->RootBone = prefix + "Root";
        animator->SetActive(true);
        auto* wearer = bird->AddComponent<Accessorisor>();
        wearer->Model = model;
        wearer->Initialize(accessories, data, world);
        return *wearer;
    }
    static std::vector<std::string> Worn(const Accessorisor& wearer) {
        // Keeps the order of the wearer's own list, so the expectations below check order as well
        // as content.
        std::vector<std::string> ids;
        for (const AccessoryData* accessory : wearer.CurrentAccessories())
            ids.push_back(accessory->id);
        return ids;
    }
    // The live pieces on the wearer's bone, by name.
    static std::vector<std::string> On(const SceneObject& bone) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < bone.GetChildCount(); ++i) {
            // A piece taken off can still be listed under its bone until a frame has run, so
            // destroyed children are left out.
            if (!bone.GetChild(i)->IsDestroyed()) names.push_back(bone.GetChild(i)->GetName());
        }
        return names;
    }

    using Ids = std::vector<std::string>;
    AccessoriesManager accessories;
};

TEST_F(AccessorisorTest, EachTypeIsWornOnceOnItsBone) {
    Accessorisor& wearer = Wearer("LoveBird");
    SceneObject* head = wearer.GetBone("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->IsActiveSelf()) << "the inactive decoy is passed over";
    // "_X015" and "_X016" share the head bone but differ in type, so both stay: the type decides
    // what is replaced, not the bone.
    for (const char* id : {"_X015", "_X016", "_X017"})
        wearer.ApplyAccessory(id, false);
    EXPECT_EQ(Worn(wearer), (Ids{"_X015", "_X016", "_X017"}));
    EXPECT_EQ(On(*head), (Ids{"_X015", "_X016"}));
    EXPECT_EQ(On(*wearer.GetBone("Neck")), Ids{"_X017"});
    const Engine::Transform& hat = head->GetChild(0)->GetTransform();
    EXPECT_NEAR(hat.GetLocalPosition().y, 0.05f, 1e-6f);
    EXPECT_NEAR(hat.GetLocalPosition().z, 0.01f, 1e-6f);
    EXPECT_NEAR(hat.GetLocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(hat.GetLocalScale().x, 2.0f);

    // Taken while the first child is still "_X015". The handle can be tested after the object is
    // gone, where a plain pointer would dangle.
    Engine::Handle<SceneObject> first = head->GetChild(0);
    wearer.ApplyAccessory("_X018", false);
    // The old hat leaves the list and the new one joins at its end: 15, 16, 17 becomes 16, 17, 18.
    EXPECT_EQ(Worn(wearer), (Ids{"_X016", "_X017", "_X018"})) << "a second hat replaces the first";
    EXPECT_EQ(On(*head), (Ids{"_X016", "_X018"}));
    wearer.ApplyAccessory("_X018", false);
    wearer.ApplyAccessory("_X018", false);
    EXPECT_EQ(Worn(wearer), (Ids{"_X016", "_X017", "_X018"})) << "applied again, worn once";
    EXPECT_EQ(On(*head), (Ids{"_X016", "_X018"}));
    RunFrames(1);
    EXPECT_FALSE(first) << "the replaced hat's object is gone";

    // The hat was displaced by "_X018" above, so there is nothing to take off and the call returns
    // false.
    EXPECT_FALSE(wearer.RemoveAccessory("_X015")) << "not worn";
    EXPECT_TRUE(wearer.RemoveAccessory("_X016"));
    EXPECT_EQ(Worn(wearer), (Ids{"_X017", "_X018"}));
    EXPECT_EQ(On(*head), Ids{"_X018"});
}

TEST_F(AccessorisorTest, TheLongTailsBonesAnswerToThePlainNames) {
    // The bones are named "Long_Tail:Neck" and so on, while the definition and the lookups below
    // still say "Neck".
    Accessorisor& wearer = Wearer("KingfisherLongTail", std::string(BoneFinder::LongTailPrefix));
    wearer.ApplyAccessory("_X017", false);
    SceneObject* neck = wearer.GetBone("Neck");
    ASSERT_NE(neck, nullptr);
    EXPECT_EQ(neck->GetName(), "Long_Tail:Neck");
    EXPECT_EQ(On(*neck), Ids{"_X017"});
    EXPECT_EQ(wearer.GetBone("Wing"), nullptr);
}

TEST_F(AccessorisorTest, AnAccessoryThatCannotHangChangesNothing) {
    Accessorisor& wearer = Wearer("LoveBird");
    wearer.ApplyAccessory("_X015", false);
    struct Case {
        const char* id;
        const char* warning;
    };
    // The three defined cases are all head wear, the type of the hat already worn. Its staying on
    // shows that an accessory is found fit to hang before the old one is removed.
    for (const Case& c :
         {Case{"_X020", "no attachment for the model LoveBird"}, Case{"_X019", "No bone Wing"},
          Case{"_X099", "No accessory template _X099"}, Case{"_X026", "No accessory definition _X026"}}) {
        wearer.ApplyAccessory(c.id, false);
        EXPECT_EQ(Worn(wearer), Ids{"_X015"}) << c.id << ": the hat stays";
        EXPECT_EQ(On(*wearer.GetBone("Head")), Ids{"_X015"}) << c.id;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.warning)) << c.id;
    }
    // After a frame, pieces already marked for destruction are gone, so a root whose name starts
    // with "_X" would be one built and never hung. rfind from position 0 returns 0 only for such a
    // name.
    RunFrames(1);
    for (SceneObject* root : Engine::SceneRegistry::Instance().GetActiveScene().GetRootObjects())
        EXPECT_NE(root->GetName().rfind("_X", 0), 0u) << "a stray accessory object " << root->GetName();

    // "_X016" fits this rig, so the empty model alone causes the throw; the misfits above only log
    // a warning.
    wearer.Model.clear();
    EXPECT_THROW(wearer.ApplyAccessory("_X016", false), std::invalid_argument);
}

TEST_F(AccessorisorTest, TheFirstSaveAddsTheWearersSetAndLaterOnesUpdateIt) {
    Accessorisor& wearer = Wearer("LoveBird");
    wearer.ApplyAccessory("_X015", false);
    EXPECT_THROW(wearer.SerializeAccessories(), std::invalid_argument) << "no wearer id";
    EXPECT_TRUE(world.GetAccessorySets().empty());
    wearer.WearerID = "Mango";
    wearer.SerializeAccessories();
    // Passing true as the second argument does not write the set either: it still holds "_X015"
    // alone until the next save.
    wearer.ApplyAccessory("_X017", true);
    EXPECT_EQ(world.GetAccessorySets().size(), 1u);
    EXPECT_EQ(world.GetAccessorySets().front()->Accessories, Ids{"_X015"}) << "only a save writes the set";
    wearer.SerializeAccessories();
    ASSERT_EQ(world.GetAccessorySets().size(), 1u);
    EXPECT_EQ(world.GetAccessorySets().front()->WearerID, "Mango");
    EXPECT_EQ(world.GetAccessorySets().front()->Accessories, (Ids{"_X015", "_X017"}));

    // A second wearer with the same id starts from the stored set. Taking "_X015" off and saving
    // must leave one set holding "_X017", not add another.
    Accessorisor& again = Wearer("LoveBird");
    again.WearerID = "Mango";
    again.DeserializeAccessories(world.GetAccessorySets().front());
    EXPECT_EQ(Worn(again), (Ids{"_X015", "_X017"}));
    again.RemoveAccessory("_X015");
    again.SerializeAccessories();
    ASSERT_EQ(world.GetAccessorySets().size(), 1u) << "the restored set is updated in place";
    EXPECT_EQ(world.GetAccessorySets().front()->Accessories, Ids{"_X017"});
}

TEST_F(AccessorisorTest, WornPiecesLeaveWithTheirWearersScene) {
    auto& scenes = Engine::SceneRegistry::Instance();
    Engine::Scene& main = scenes.CreateScene("MainScene");
    Engine::Scene& previous = scenes.GetActiveScene();
    // Made active before the wearer is built, so that the bird is created in the scene to be
    // unloaded.
    scenes.SetActiveScene(main);
    Accessorisor& wearer = Wearer("LoveBird");
    wearer.ApplyAccessory("_X015", false);
    wearer.ApplyAccessory("_X017", false);
    Engine::Handle<SceneObject> hat = wearer.GetBone("Head")->GetChild(0);
    Engine::Handle<SceneObject> scarf = wearer.GetBone("Neck")->GetChild(0);
    // Both pieces must be alive here, or the checks at the end would pass without proving
    // anything.
    ASSERT_TRUE(hat && scarf);
    // The earlier scene is made active again first, so the one being unloaded is not the active
    // one. No frame runs afterwards: the pieces must be gone as soon as the unload returns.
    scenes.SetActiveScene(previous);
    scenes.UnloadScene(main);
    EXPECT_FALSE(hat);
    EXPECT_FALSE(scarf);
}

} // namespace
