// The two reception hosts over the game's own content, on small rigs of the test's own: what they wear
// in a new save, in a save with their sets changed and in one naming an accessory that is gone; and
// what they say when the player taps a slot or a book picks them, with and without a quip to say.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/FontManager.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "interaction/radial/RadialMenuManagerCollaborators.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/UIManager.h"
#include "ui/screens/PhotoInspection.h"
#include "world/birds/BirdEntity.h"

#include "core/data/BuiltInDataSource.h"
#include "core/services/PrioritizedStartManager.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/di/Container.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "support/LogCapture.h"
#include "ui/framework/QuipManager.h"
#include "ui/hud/ChatWindow.h"
#include "world/birds/Accessorisor.h"
#include "world/birds/BoneFinder.h"
#include "world/entities/MangoEntity.h"
#include "world/entities/PepperEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/AccessoriesManager.h"

namespace {

using namespace Quillmere;
using Engine::SceneObject;

// Every volume is full, so no setting mutes the talk sounds that the tests count.
struct Volumes : IVolumeSettings {
    float GetMusicVolume() const override { return 1.0f; }
    float GetSFXVolume() const override { return 1.0f; }
    float GetBirdVolume() const override { return 1.0f; }
    float GetAmbienceVolume() const override { return 1.0f; }
};

using Ids = std::vector<std::string>;

// SetUp loads the built-in content, binds the managers in a container and starts it; StartHosts
// then builds and injects both hosts and runs the frame that starts them. Tests change saves or
// master data before StartHosts, and afterwards raise events and read the results from the
// accessory holders, the chat window and the scripted audio engine.
class HostBirdEntityTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The template loader was built on this same registry, so the render types must be in it
        // before an accessory template is loaded.
        Engine::RenderComponentTypes::Register(registry);
        data.Initialise(&source, &source);
        ASSERT_TRUE(data.LoadMasterData());
        localisation.Initialize(&source, &data, nullptr);
        // Template names are the folder followed by the accessory id. These include each id the
        // tests expect to see worn; _X404 is left out.
        AccessoryTemplates bound{&templates, {}};
        for (const char* id : {"_X015", "_X016", "_X017", "_X018", "_X019", "_X020", "_X026"})
            bound.names.push_back(std::string(AccessoryTemplates::Folder) + id);
        accessories.Initialise(Engine::Inject<AccessoryTemplates, "AccessoryTemplates">(bound));
        chat = SceneObject::Create("ChatWindow")->AddComponent<ChatWindow>();
        audio = SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
        audio->Initialise(audioEngine, volumes);
        // Whatever the hosts and the QuipManager are to be given is bound before the container
        // starts.
        container.BindInstance(data);
        container.BindInstance(localisation);
        container.BindInstance(world);
        container.BindInstance(accessories);
        container.BindInstance(slots);
        container.BindInstance(menus);
        container.BindInstance(*chat);
        container.BindInstance(*audio);
        // The three books are bare components that exist to be bound; the tests raise the
        // QuipManager's events themselves instead of opening a book.
        container.BindInstance(*SceneObject::Create("ReviewBookPanel")->AddComponent<ReviewBookPanel>());
        container.BindInstance(*SceneObject::Create("Guestbook")->AddComponent<Guestbook>());
        container.BindInstance(*SceneObject::Create("FAQBookPanel")->AddComponent<FAQBookPanel>());
        container.BindSingle<QuipManager>();
        container.Start();
    }
    void TearDown() override {
        // The registry is reset while the managers still exist, since the fixture's members are
        // destroyed only after TearDown returns.
        Engine::SceneRegistry::Instance().Reset();
        FrameFixture::TearDown();
    }

    // A host as the tree holds it: the holder of the rig "PerchingBird" and the bones "Neck" and "Head"
    // with their finder;
    // injected while inactive, started by a frame.
    template <class Host> Host& MakeHost(const std::string& name) {
        SceneObject* bird = SceneObject::Create(name);
        // While the object is inactive its components do not awake, which leaves time to set the
        // rig and inject the dependencies. Activating it earlier would let the host awake without
        // its managers.
        bird->SetActive(false);
        // The nested calls read from the inside out and give the chain bird, Animator, Rig, Neck;
        // Head is added below Neck.
        SceneObject* neck =
            SceneObject::Create("Neck", SceneObject::Create("Rig", SceneObject::Create("Animator", bird)));
        SceneObject::Create("Head", neck);
        bird->FindChild("Animator")->AddComponent<BoneFinder>()->RootBone = "Rig"; // awakes with the host
        auto* holder = bird->AddComponent<Accessorisor>();
        holder->Model = "PerchingBird";
        auto* host = bird->AddComponent<Host>();
        // Holder and host are each injected by hand, because both were added directly and not
        // created by the container.
        container.Inject(*holder);
        container.Inject(*host);
        bird->SetActive(true);
        return *host;
    }
    // Each call replaces both pointers, so a test that calls it again destroys the previous pair
    // first. Saved sets must already be in the world, as the frame here is where the hosts start.
    void StartHosts() {
        mango = &MakeHost<MangoEntity>("Mango");
        pepper = &MakeHost<PepperEntity>("Pepper");
        RunFrames(1);
    }
    // The ids keep the holder's order, so the comparisons check order as well as content.
    static Ids Worn(const HostBirdEntity& host) {
        Ids ids;
        for (const AccessoryData* accessory : host.GetAccessorisor()->CurrentAccessories())
            ids.push_back(accessory->id);
        return ids;
    }
    // The saved sets by wearer, in the world's order.
    std::vector<std::pair<std::string, Ids>> Sets() {
        std::vector<std::pair<std::string, Ids>> sets;
        for (const auto& set : world.GetAccessorySets())
            sets.emplace_back(set->WearerID, set->Accessories);
        return sets;
    }
    // A set saved before StartHosts plays the part of a loaded save; an empty list is saved too
    // and differs from having no set.
    void Save(const std::string& wearer, Ids accessories) {
        auto set = std::make_shared<AccessorySetInstance>();
        set->WearerID = wearer;
        set->Accessories = std::move(accessories);
        world.AddAccessorySetInstance(set);
    }
    // Only the type is filled in, since the tests pass the slot straight to OnTapped.
    TreeSlotEntity& Slot(TreeSlotType type) {
        auto* slot = SceneObject::Create("Slot")->AddComponent<TreeSlotEntity>();
        slot->Type = type;
        return *slot;
    }
    // Narrator, image and text are joined into one string, so a wrong speaker or icon shows up in
    // the same comparison as wrong text.
    std::vector<std::string> Said() const {
        std::vector<std::string> lines;
        for (const auto& message : chat->Messages())
            lines.push_back(message.narratorID + "|" + message.imageID + "|" + message.text);
        return lines;
    }
    // Builds the form that Said returns, with the text looked up by its quip id, so a change of
    // wording in the content does not break the test.
    std::string Line(const std::string& who, const char* image, const char* quip) const {
        return who + "|" + image + "|" + localisation.GetStringByID(quip);
    }
    QuipManager& Quips() { return container.Resolve<QuipManager>(); }

    // Declared first, the capture is constructed before the other members and destroyed after
    // them, so it also covers their messages.
    TestSupport::LogCapture log;
    // The loader on the next line takes this registry in its initialiser, so the registry must
    // stay declared before it.
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    BuiltInDataSource source;
    DataManager data;
    LocalisationManager localisation;
    WorldManager world;
    AccessoriesManager accessories;
    TreeSlotManager slots;
    RadialMenuManager menus;
    Engine::ScriptedAudioEngine audioEngine;
    Volumes volumes;
    ChatWindow* chat = nullptr;
    AudioManager* audio = nullptr;
    // Members are destroyed in reverse order, so the container goes before the managers and the
    // audio engine declared above it.
    Engine::Container container{"Test"};
    HostBirdEntity* mango = nullptr;
    HostBirdEntity* pepper = nullptr;
};

TEST_F(HostBirdEntityTest, TheHostsWearTheirSavedSetsOrTheirDefaultsSavedOnce) {
    // The field saved holds the world's sets before the hosts start, and sets holds what the world
    // must contain afterwards, in order.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Ids>> saved;
        Ids mango, pepper;
        std::vector<std::pair<std::string, Ids>> sets;
    };
    // Without a set the host's defaults are added to the world. An empty set counts as a choice,
    // so Mango stays bare. An unknown id is skipped when dressing but kept in the record, so
    // {_X404, _X020} wears only _X020 and is still saved whole.
    const std::vector<Case> cases = {
        {"a new save",
         {},
         {"_X015", "_X016"},
         {"_X017"},
         {{"Mango", {"_X015", "_X016"}}, {"Pepper", {"_X017"}}}},
        {"changed sets",
         {{"Pepper", {"_X019"}}, {"Mango", {"_X018"}}},
         {"_X018"},
         {"_X019"},
         {{"Pepper", {"_X019"}}, {"Mango", {"_X018"}}}},
        {"an emptied set", {{"Mango", {}}}, {}, {"_X017"}, {{"Mango", {}}, {"Pepper", {"_X017"}}}},
        {"a gone accessory",
         {{"Mango", {"_X404", "_X020"}}},
         {"_X020"},
         {"_X017"},
         {{"Mango", {"_X404", "_X020"}}, {"Pepper", {"_X017"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is shared by all cases, and defaults saved by one would look like a player's
        // choice in the next.
        world.GetAccessorySets().clear();
        log.Clear();
        for (const auto& [wearer, ids] : c.saved)
            Save(wearer, ids);
        StartHosts();
        EXPECT_EQ(Worn(*mango), c.mango);
        EXPECT_EQ(Worn(*pepper), c.pepper);
        EXPECT_EQ(Sets(), c.sets);
        EXPECT_EQ(mango->GetAccessorisor()->WearerID, "Mango");
        // Only the case with the gone accessory has exactly one saved set with two ids, so only
        // there must the log name _X404. The size check comes first because saved[0] does not
        // exist in a new save.
        EXPECT_EQ(log.AnyContains("_X404"), c.saved.size() == 1 && c.saved[0].second.size() == 2);
        SceneObject::Destroy(&mango->GetSceneObject());
        SceneObject::Destroy(&pepper->GetSceneObject());
        // The frame lets the destruction take effect before the next pair is built under the same
        // names.
        RunFrames(1);
    }
}

TEST_F(HostBirdEntityTest, TheDefaultsHangOnTheRigsBones) {
    StartHosts();
    // Looks directly under Head first and then directly under Neck; an accessory hanging elsewhere
    // gives "none". FindChild takes the full path, so the bones' nesting is checked too.
    auto boneOf = [](const HostBirdEntity& host, const char* id) {
        const SceneObject* object =
            host.GetSceneObject().FindChild(std::string("Animator/Rig/Neck/Head/") + id);
        if (!object) object = host.GetSceneObject().FindChild(std::string("Animator/Rig/Neck/") + id);
        return object ? object->GetParent()->GetName() : "none";
    };
    EXPECT_EQ(boneOf(*mango, "_X015"), "Head");
    EXPECT_EQ(boneOf(*mango, "_X016"), "Head");
    EXPECT_EQ(boneOf(*pepper, "_X017"), "Neck");
}

TEST_F(HostBirdEntityTest, EachHostSaysItsQuipWhereItsActivityComesAndOnlyThere) {
    StartHosts();
    TreeSlotEntity& reception = Slot(TreeSlotType::Reception);
    TreeSlotEntity& nest = Slot(TreeSlotType::Furniture);
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> said;
        std::vector<std::string> sounds;
    };
    // A tap on the reception makes both hosts speak, Mango first, and starts no sound. A book's
    // event concerns one host, which speaks and starts its own talk sound.
    const std::vector<Case> cases = {
        {"a tap on the reception",
         [&] { slots.OnTapped.Raise(reception); },
         {Line("Mango", "grandma-2-icon", "QUIP_Q015"), Line("Pepper", "MrsPepperIcon", "QUIP_Q016")},
         {}},
        {"a tap on a nest", [&] { slots.OnTapped.Raise(nest); }, {}, {}},
        {"the review book picks Mango",
         [&] { Quips().ReviewBookPanelMango.Raise(); },
         {Line("Mango", "grandma-2-icon", "QUIP_Q019")},
         {"event:/SFX/Mango_Talk"}},
        {"the gallery picks Pepper",
         [&] { Quips().GalleryShowingPepper.Raise(); },
         {Line("Pepper", "MrsPepperIcon", "QUIP_Q022")},
         {"event:/SFX/Pepper_Talk"}},
        {"the FAQ book picks Mango",
         [&] { Quips().FAQBookPanelMango.Raise(); },
         {Line("Mango", "grandma-2-icon", "QUIP_Q017")},
         {"event:/SFX/Mango_Talk"}},
        {"the FAQ book picks Pepper",
         [&] { Quips().FAQBookPanelPepper.Raise(); },
         {Line("Pepper", "MrsPepperIcon", "QUIP_Q018")},
         {"event:/SFX/Pepper_Talk"}},
    };
    // The chat and the list of started sounds keep growing through the test, so these counters
    // mark what earlier cases produced. After the first case said is 2, and the next comparison
    // starts at index 2.
    std::size_t said = 0, sounds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // Said returns a new vector on each call, so one copy is kept and both iterators come from
        // it.
        const auto lines = Said();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(said), lines.end()),
                  c.said);
        const auto paths = audioEngine.StartedPaths();
        EXPECT_EQ(std::vector<std::string>(paths.begin() + static_cast<std::ptrdiff_t>(sounds), paths.end()),
                  c.sounds);
        said = lines.size();
        sounds = paths.size();
    }
    // The first message ever said is Mango's, from the tap on the reception.
    EXPECT_EQ(chat->Messages().front().personality, PersonalityType::Mango);
}

TEST_F(HostBirdEntityTest, WithoutAQuipTheHostTalksButSaysNothingAndAGoneHostNeither) {
    MasterData master = data.MasterData;
    master.quipData.clear();
    // The copy without quips replaces the master data before the hosts start.
    data.SetMasterData(master);
    StartHosts();
    // The book's event still starts the talk sound without a quip; the tap below adds neither
    // sound nor message.
    Quips().ReviewBookPanelPepper.Raise();
    slots.OnTapped.Raise(Slot(TreeSlotType::Reception));
    EXPECT_EQ(audioEngine.StartedPaths(), (std::vector<std::string>{"event:/SFX/Pepper_Talk"}));
    EXPECT_TRUE(chat->Messages().empty());

    SceneObject::Destroy(&pepper->GetSceneObject());
    // The frame completes the destruction; the same event as before then leaves the count of
    // sounds at 1.
    RunFrames(1);
    Quips().ReviewBookPanelPepper.Raise();
    EXPECT_EQ(audioEngine.StartedPaths().size(), 1u) << "a destroyed host no longer listens";
}

} // namespace
