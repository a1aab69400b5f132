/*
 * Checks how objects built from JSON templates are named, placed and injected by the dependency
 * containers. The fixture registers the component types by name, writes the templates, and sets up
 * a scene container whose parent is the project container. A test first makes its bindings, then
 * starts the containers, and only then resolves a factory and calls Create. The small components
 * record what they received and what was already true when they woke, so the order inside one
 * Create call can be read from their fields afterwards. The world service is bound in the project
 * container alone, so a product built through the scene container gets it from the parent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/di/Container.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateFixture.h"

namespace {

using Engine::BindingError;
using Engine::Container;
using Engine::PlaceholderFactory;
using Engine::SceneObject;
using Engine::SceneRegistry;

struct WorldService {};

// The product with both kinds of input: a species passed to Create and a service supplied by the
// container. Awake notes whether Initialise had already run, which a check made after Create could
// not tell.
struct BirdEntity : Engine::Component {
    // Adds nothing to its base, but gives the container a type of its own to bind and resolve. The
    // template arguments name the product and then the argument that Create takes, here one
    // string.
    class Factory : public PlaceholderFactory<BirdEntity, std::string> {};

    std::string species;
    WorldService* world = nullptr;
    // Stays false if Awake runs before Initialise, as world is still null at that moment.
    bool injectedBeforeAwake = false;
    // The factory's argument comes first, the collaborators after it.
    void Initialise(std::string givenSpecies, WorldService& givenWorld) {
        species = std::move(givenSpecies);
        world = &givenWorld;
    }

protected:
    void Awake() override { injectedBeforeAwake = world != nullptr; }
};

// A part of the bird's template with collaborators of its own.
struct Wing : Engine::Component {
    WorldService* world = nullptr;
    void Initialise(WorldService& givenWorld) { world = &givenWorld; }
};

struct RoutineEntity : Engine::Component {
    class Factory : public PlaceholderFactory<RoutineEntity> {};
};

// A factory with a Create of its own, as a card that goes into a list does.
struct AccountPanel : Engine::Component {
    // Takes the parent from the caller and hands it to BuildUnder. The user is assigned only after
    // BuildUnder returns, when the panel has already woken, so Awake must not rely on it.
    class Factory : public PlaceholderFactory<AccountPanel> {
    public:
        AccountPanel* Create(SceneObject& parent, std::string user) {
            AccountPanel* panel = BuildUnder(parent);
            panel->user = std::move(user);
            return panel;
        }
    };
    std::string user;
    // The parent as it was during Awake. Reading the parent after Create could not show whether
    // the panel was placed before or after waking.
    SceneObject* parentAtAwake = nullptr;

protected:
    void Awake() override { parentAtAwake = GetSceneObject().GetParent(); }
};

// Left out of the registrations in SetUp, and its template lists no component. The tests therefore
// see what a factory does when the product is not in the template.
struct DeliveryStub : Engine::Component {
    class Factory : public PlaceholderFactory<DeliveryStub> {};
};

struct PopUpManager : Engine::Component {
    WorldService* world = nullptr;
    void Initialise(WorldService& givenWorld) { world = &givenWorld; }
};

// The child-name rules that components use on their templates: exact names, depth first.
SceneObject* FindDepthFirst(const SceneObject& root, std::string_view name) {
    // A child is compared before its own children, and its whole subtree before the next sibling.
    // In the bird the order is Body, Wing, Body Shadow. The root's own name is not compared.
    for (std::size_t i = 0; i < root.GetChildCount(); ++i) {
        SceneObject* child = root.GetChild(i);
        if (child->GetName() == name) return child;
        if (SceneObject* found = FindDepthFirst(*child, name)) return found;
    }
    return nullptr;
}

class FactoryTest : public TestSupport::TemplateFixture {
protected:
    void SetUp() override {
        // Runs first because the registry and the template helpers used below come from the base
        // fixture.
        TemplateFixture::SetUp();
        registry.Register<BirdEntity>("BirdEntity");
        registry.Register<Wing>("Wing");
        registry.Register<RoutineEntity>("RoutineEntity");
        registry.Register<AccountPanel>("AccountPanel");
        registry.Register<PopUpManager>("PopUpManager");
        // Wing sits two levels down, so a lookup by path and a search by name give different
        // results for it. The root is called BirdTemplate so that a test can tell the template's
        // name from the one given in the binding.
        WriteTemplate("Birds/LoveBird", R"({
            "name": "BirdTemplate",
            "components": [{"type": "BirdEntity"}],
            "children": [
                {"name": "Body", "children": [{"name": "Wing", "components": [{"type": "Wing"}]}]},
                {"name": "Body Shadow"}
            ]
        })");
        WriteTemplate("RoutineEntity",
                      R"({"name": "RoutineEntity", "components": [{"type": "RoutineEntity"}]})");
        WriteTemplate(
            "AccountPanel",
            R"({"name": "AccountPanel", "transform": {"position": [0, -40, 0]}, "components": [{"type": "AccountPanel"}]})");
        // Has a name and no components, unlike the other templates here.
        WriteTemplate("DeliveryStub", R"({"name": "DeliveryStub"})");
        WriteTemplate("PopUpManager",
                      R"({"name": "PopUpManager", "components": [{"type": "PopUpManager"}]})");
        project.SetTemplateLoader(templates);
        // Bound in the project only; the scene container has to reach it through its parent.
        project.BindSingle<WorldService>();
        scene = &SceneRegistry::Instance().CreateScene("MainScene");
        sceneContainer = std::make_unique<Container>("MainScene", &project, scene);
    }

    // Declared before sceneContainer, which keeps a pointer to it as parent. Members are destroyed
    // in reverse order, so the scene container goes first and its parent outlives it.
    Container project{"Project"};
    Engine::Scene* scene = nullptr;
    std::unique_ptr<Container> sceneContainer;
};

TEST_F(FactoryTest, CreatesFromTheTemplateWithTheContractNameAndInjectsEveryPart) {
    sceneContainer->BindFactory<BirdEntity::Factory>("Birds/LoveBird").WithObjectName("LoveBird");
    project.Start();
    sceneContainer->Start();

    BirdEntity* bird = sceneContainer->Resolve<BirdEntity::Factory>().Create("_B001");
    ASSERT_NE(bird, nullptr);
    SceneObject& object = bird->GetSceneObject();
    EXPECT_EQ(object.GetName(), "LoveBird");
    EXPECT_EQ(object.GetScene(), scene);
    EXPECT_TRUE(object.IsActiveInHierarchy());
    EXPECT_EQ(bird->species, "_B001");
    // Compares addresses: the bird must hold the project's single instance and not an equal copy.
    EXPECT_EQ(bird->world, &project.Resolve<WorldService>());
    EXPECT_TRUE(bird->injectedBeforeAwake);

    // The paths the code looks up exist in the template.
    ASSERT_NE(object.FindChild("Body/Wing"), nullptr);
    EXPECT_EQ(FindDepthFirst(object, "Wing"), object.FindChild("Body/Wing"));
    EXPECT_NE(FindDepthFirst(object, "Body Shadow"), nullptr);
    EXPECT_EQ(FindDepthFirst(object, "wing"), nullptr);
    EXPECT_EQ(object.FindChild("Wing"), nullptr) << "a path starts at a direct child";
    EXPECT_EQ(object.FindChild("Body/Wing")->GetComponent<Wing>()->world, bird->world);

    BirdEntity* second = sceneContainer->Resolve<BirdEntity::Factory>().Create("_B002");
    // The first bird is still in the scene, so a different address means that Create built a new
    // object.
    EXPECT_NE(&second->GetSceneObject(), &object);
}

TEST_F(FactoryTest, ProductsGoUnderTheirGroupObjectOrTheParentTheirCreateGives) {
    sceneContainer->BindFactory<RoutineEntity::Factory>("RoutineEntity").UnderGroup("RoutineEntities");
    // The group is named only to show that it gives way: this factory's Create passes its own
    // parent, and the card ends up under that.
    sceneContainer->BindFactory<AccountPanel::Factory>("AccountPanel").UnderGroup("Ignored");
    project.Start();
    sceneContainer->Start();
    auto& factory = sceneContainer->Resolve<RoutineEntity::Factory>();
    RoutineEntity* first = factory.Create();
    RoutineEntity* second = factory.Create();
    SceneObject* group = first->GetSceneObject().GetParent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), "RoutineEntities");
    // No parent means that the group object is a root of its scene.
    EXPECT_EQ(group->GetParent(), nullptr);
    EXPECT_EQ(second->GetSceneObject().GetParent(), group) << "one group object for all products";
    EXPECT_EQ(group->GetChildCount(), 2u);

    SceneObject* list = SceneObject::CreateInScene(*scene, "Content");
    // The offset is along x while the template's is along y, so the two can be checked apart. With
    // the local position (0, -40, 0) kept under a parent at (100, 0, 0), the card's world x is 100
    // + 0 = 100.
    list->GetTransform().SetLocalPosition({100, 0, 0});
    AccountPanel* card = sceneContainer->Resolve<AccountPanel::Factory>().Create(*list, "guest-1");
    EXPECT_EQ(card->user, "guest-1");
    EXPECT_EQ(card->parentAtAwake, list) << "placed before it wakes";
    EXPECT_EQ(card->GetTransform().GetLocalPosition().y, -40.0f) << "the template's local placement is kept";
    EXPECT_EQ(card->GetTransform().GetPosition().x, 100.0f);
}

TEST_F(FactoryTest, NewComponentAndNewObjectFactoriesAddTheProduct) {
    // The same template without this option is a binding error, as a later test shows. Here the
    // component is added to the object built from the template.
    sceneContainer->BindFactory<DeliveryStub::Factory>("DeliveryStub").WithNewComponent();
    // No template is involved, so the object gets its name from the binding and the product is the
    // one component counted on it.
    sceneContainer->BindFactoryNewObject<RoutineEntity::Factory>().WithObjectName("DesktopWorldController");
    project.Start();
    sceneContainer->Start();

    DeliveryStub* stub = sceneContainer->Resolve<DeliveryStub::Factory>().Create();
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(stub->GetSceneObject().GetName(), "DeliveryStub");
    RoutineEntity* controller = sceneContainer->Resolve<RoutineEntity::Factory>().Create();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetSceneObject().GetName(), "DesktopWorldController");
    EXPECT_EQ(controller->GetSceneObject().GetComponentCount(), 1u);
}

TEST_F(FactoryTest, TemplateWithoutTheProductIsABindingError) {
    sceneContainer->BindFactory<DeliveryStub::Factory>("DeliveryStub");
    project.Start();
    sceneContainer->Start();
    // Caught by hand so that the message can be compared in full: it has to name both the template
    // and the missing type.
    try {
        sceneContainer->Resolve<DeliveryStub::Factory>().Create();
        ADD_FAILURE() << "no error";
    } catch (const BindingError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Template \"DeliveryStub\" has no (anonymous namespace)::DeliveryStub component");
    }
    // A frame passes before the roots are counted, so an object whose destruction is put off until
    // the frame ends is gone as well.
    RunFrames(1);
    EXPECT_EQ(scene->GetRootCount(), 0u) << "the unusable object is destroyed";
}

TEST_F(FactoryTest, ProjectTemplateObjectsSurviveSceneLoads) {
    project.BindFromTemplate<PopUpManager>("PopUpManager").WithObjectName("PopUpManager").Eager();
    project.Start();
    PopUpManager& popups = project.Resolve<PopUpManager>();
    // Survival is judged by the scene that owns the object: one built by the project container
    // belongs to the scene kept across loads, not to MainScene.
    EXPECT_EQ(popups.GetSceneObject().GetScene(), &SceneRegistry::Instance().GetDontDestroyOnLoadScene());
    EXPECT_EQ(popups.world, &project.Resolve<WorldService>());
    EXPECT_TRUE(popups.GetSceneObject().IsActiveInHierarchy());
}

} // namespace
