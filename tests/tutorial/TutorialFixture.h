/*
 * Builds a world with a few birds, slots, pieces and one campaign, joins the real managers to a
 * tutorial manager, and turns what that manager announces into lines of text. SetUp works in a
 * fixed order: master data, then the managers that are given it, then bare menus, and the tutorial
 * manager last, since it is handed the rest. A test then calls SetSteps and StartTutorial, and
 * only after that raises events or calls FinishARCheck. Activations, completions and gains in the
 * player's items end in one list, so a test can check their order as well as their presence.
 */
#pragma once
// The real tutorial manager over the world fixture: the registries it reads, the campaigns that grant
// reservations, the AR check over scripted tracking, and the menus and panels whose events it hears as
// bare components. The test lays out its own steps (`Step`), starts the manager (`StartTutorial`) and
// reads one ordered log of activations, completions, payments and the all-complete event.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/services/RoutineContainer.h"
#include "core/startup/GameHelperManager.h"
#include "core/startup/IWorldPersistence.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "engine/device/ar/ScriptedARTracking.h"
#include "engine/io/AppFolders.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "interaction/ar/ARManager.h"
#include "support/TempDir.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/FAQExpandedPanel.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/TaskMenu.h"
#include "ui/screens/VIPInfoPanel.h"
#include "world/WorldFixture.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/EventSpawnManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/PlantEntityManager.h"

namespace TutorialTests {

class TutorialFixture : public WorldTests::WorldFixture {
protected:
    // Persistence that does nothing, for the AR manager. The Actions passed in are dropped without
    // being called, so code that waits for a load or save to finish would not go on.
    struct NoSaves : Quillmere::IWorldPersistence {
        void LoadGame(Action) override {}
        void SaveGame(Action) override {}
        void SaveUserGame() override {}
        void AddUpgradeSaveFunction(std::int32_t, Action) override {}
    };

    void SetUp() override {
        WorldFixture::SetUp();
        // AddGuest looks a species up in this data, so the ids that tests use for guests have to
        // be listed here.
        for (const char* id : {"_B001", "_B002", "_B003"}) {
            Quillmere::BirdData bird;
            bird.id = id;
            bird.cooldown = 60;
            master.birdData.push_back(bird);
        }
        Quillmere::VIPData vip;
        vip.id = "_V001";
        vip.birdID = "_B001";
        master.VIPData.push_back(vip);
        Quillmere::AdvertisingData campaign;
        campaign.id = "_A001";
        campaign.birdsAttracted = {{"_B002", 1}};
        campaign.minNumBirds = 2;
        campaign.maxUses = -1;
        master.advertisingCampaignData.push_back(campaign);
        Quillmere::FurnitureData nest;
        nest.id = "_F001";
        nest.isNest = true;
        nest.nestCharges = 2;
        Quillmere::FurnitureData amenity;
        amenity.id = "_F101";
        // Assigned, where the lists around it are appended to, so furniture set up by the base
        // fixture would be replaced by these two pieces.
        master.furnitureData = {nest, amenity};
        for (const char* id : {"_T001", "_T002"}) {
            Quillmere::TreeSlotData slot;
            slot.id = id;
            slot.SlotType = Quillmere::TreeSlotType::Furniture;
            master.treeSlotData.push_back(slot);
        }
        // Comes before the managers are initialised, as they are given data and the lookups in
        // AddGuest and AddFurniture answer from it.
        data.SetMasterData(master);

        Engine::SceneObject* menuObject = Engine::SceneObject::Create("ReservationMenu");
        menuObject->SetActive(false);
        reservationMenu = menuObject->AddComponent<Quillmere::ReservationMenuRefactor>();
        slots.Initialise(data, world, player, start, scenes);
        furniture.Initialize(data, world, creation, start);
        plants.Initialise(creation, data, world, start, Engine::Optional<Quillmere::AudioManager>());
        birds.Initialise(creation, data, world, start, player, analytics);
        reservations.Initialise(world, data, player, birds, start, *reservationMenu);
        ads.Initialise(player, data, reservations);

        // Sends persistent files to the test's temporary folder; TearDown puts the earlier path
        // back before the folder member is destroyed.
        Engine::AppFolders::SetPersistentDataPath(folder.Path());
        routines = Engine::SceneObject::Create("Routines")->AddComponent<Quillmere::RoutineContainer>();
        helper =
            Engine::SceneObject::Create("GameHelperManager")->AddComponent<Quillmere::GameHelperManager>();
        settings.Initialise(*routines);
        ar.Initialize(settings, *routines, *helper, saves, start, tracking, scenes);

        // The menus and panels only raise their events here, so they stay unbuilt.
        Engine::SceneObject* idle = Engine::SceneObject::Create("Idle");
        idle->SetActive(false);
        photoCamera = idle->AddComponent<Quillmere::PhotoCameraMenu>();
        ui = idle->AddComponent<Quillmere::UIManager>();
        guestbook = Engine::SceneObject::Create("Guestbook", idle)->AddComponent<Quillmere::Guestbook>();
        birdCard = Engine::SceneObject::Create("VIPInfoPanel", idle)->AddComponent<Quillmere::VIPInfoPanel>();
        taskMenu = Engine::SceneObject::Create("TaskMenu", idle)->AddComponent<Quillmere::TaskMenu>();
        faqBook = Engine::SceneObject::Create("FAQBook", idle)->AddComponent<Quillmere::FAQBookPanel>();
        faqExpanded =
            Engine::SceneObject::Create("FAQExpanded", idle)->AddComponent<Quillmere::FAQExpandedPanel>();
        Engine::SceneObject* bar = Engine::SceneObject::Create("MainMenuButtonsHUD");
        Engine::RectTransform::Ensure(*bar);
        Engine::SceneObject* arButton = Engine::SceneObject::Create("ARModeButton", bar);
        Engine::RectTransform::Ensure(*arButton);
        arButton->AddComponent<Engine::Button>();
        arModeButton = arButton->AddComponent<Quillmere::ARModeButton>();
        arModeButton->Initialize(ar);
        hud = bar->AddComponent<Quillmere::MainMenuButtonsHUD>();
        // This bar gets an active UIManager of its own; the one in ui sits on the idle object and
        // goes to the tutorial manager.
        hud->Initialize(*Engine::SceneObject::Create("UI")->AddComponent<Quillmere::UIManager>(), menus,
                        mainMenu, start);

        tutorial.Initialise(furniture, reservations, world, player, data, ads, slots, deliveries, birds,
                            start, plants, *photoCamera, *ui, *guestbook, *birdCard, *faqBook, *taskMenu,
                            *faqExpanded, events, *hud, ar);
        // Subscribed before a test can call StartTutorial, so the log also catches the steps that
        // the start itself activates.
        tutorial.OnTutorialActivated.Subscribe(
            [this](const Quillmere::TutorialData& step) { heard.push_back("activated " + step.id); });
        tutorial.OnTutorialComplete.Subscribe(
            [this](const Quillmere::TutorialData& step) { heard.push_back("completed " + step.id); });
        tutorial.OnAllTutorialsComplete.Subscribe([this] { heard.push_back("all complete"); });
        // Payments are read off as growth in the player's items whenever the quantities change, so
        // they land in the log between the step lines.
        player.OnItemQuantityChanged.Subscribe([this] { NotePayments(); });
    }
    void TearDown() override {
        // Undone in reverse: this fixture's redirect first, then the base fixture's world.
        Engine::AppFolders::SetPersistentDataPath(previousData);
        WorldFixture::TearDown();
    }

    using Objective = std::function<void(Quillmere::WorldStateRequirement&)>;
    // A step after the steps listed, done when `objective` holds, paying `reward`.
    static Quillmere::TutorialData Step(const std::string& id, std::vector<std::string> after,
                                        const Objective& objective,
                                        std::vector<Quillmere::QuantityTuple> reward = {}) {
        Quillmere::TutorialData step;
        step.id = id;
        // The list goes into the prerequisites, which decide when the step becomes active. The
        // objectives have a field of the same name, which decides when it is done. An empty list
        // leaves the step free to start at once.
        step.Prerequisites.TutorialsFinished = std::move(after);
        // An empty function is allowed and leaves the objectives at their defaults.
        if (objective) objective(step.Objectives);
        step.Reward = std::move(reward);
        return step;
    }
    // Stays unmet until the guest book is closed, which the tests using it do not do.
    // ForceCompleteTutorial can still finish such a step.
    static void Never(Quillmere::WorldStateRequirement& o) { o.ClosedGuestBook = true; }

    // Hands over the whole master data, so changes a test made to birds or seeds beforehand go
    // along with the steps.
    void SetSteps(std::vector<Quillmere::TutorialData> steps) {
        master.tutorialData = std::move(steps);
        data.SetMasterData(master);
    }
    // The manager's step of the ordered start, the inventory noted first.
    void StartTutorial() {
        // Items the player already holds are recorded silently, so later lines show gains made
        // after this point and not the starting stock.
        NotePayments(false);
        routines->StartRoutine(tutorial.DoPrioritizedStart());
    }
    // The AR check's answer, as the ordered start's last step gets it.
    void FinishARCheck(bool capable) {
        // The state is scripted before the routine starts, so the check meets the answer when it
        // asks.
        tracking.SetState(capable ? Engine::ARSessionState::Ready : Engine::ARSessionState::Unsupported);
        routines->StartRoutine(ar.DoPrioritizedStart());
        RunFrames(3);
    }

    // A guest of the species (or VIP of "_B001") in the registry.
    Quillmere::BirdEntity& AddGuest(const std::string& species, const std::string& vip = "") {
        auto* guest = Engine::SceneObject::Create("Guest")->AddComponent<Quillmere::BirdEntity>();
        guest->Instance = std::make_shared<Quillmere::BirdInstance>();
        guest->Instance->DataID = species;
        guest->Instance->VIPID = vip;
        // The lookup is dereferenced directly, so the species must be in the master data, as
        // "_B001" to "_B003" are.
        guest->Data = *data.GetBirdDataByID(species);
        // Registered last, once Instance and Data are filled in, so the manager is not shown a
        // half-made bird.
        birds.AddBird(*guest);
        return *guest;
    }
    Quillmere::PlantEntity& AddPlantFor(const std::string& seed) {
        auto* plant = Engine::SceneObject::Create("PlantEntity")->AddComponent<Quillmere::PlantEntity>();
        plant->Instance = std::make_shared<Quillmere::PlantInstance>();
        plant->Instance->DataID = seed;
        plants.AddPlant(*plant);
        return *plant;
    }
    // A piece in a slot of its own, registered.
    Quillmere::FurnitureEntity& AddFurniture(const std::string& id) {
        // The slot id is made from the piece's id, "9_F101" for "_F101", so different pieces do
        // not meet in one slot. Adding the same id twice would make two slots with one id.
        Quillmere::TreeSlotEntity& slot = MakeSlot(Quillmere::TreeSlotType::Furniture, "9" + id);
        Quillmere::FurnitureEntity& piece = MakeFurniture(id, slot, "_T001");
        piece.Data = *data.GetFurnitureDataByID(id);
        piece.Instance->totalCharges = piece.Data.nestCharges;
        furniture.AddFurniture(piece);
        return piece;
    }
    std::vector<std::string> Completed() { return Record().CompletedTutorialSteps; }
    std::vector<std::string> ActiveIDs() const {
        std::vector<std::string> ids;
        for (const Quillmere::TutorialData* step : tutorial.ActiveTutorials())
            ids.push_back(step->id);
        return ids;
    }
    // The lines of the level that hold the text.
    std::ptrdiff_t LogCount(Engine::LogLevel level, const std::string& text) const {
        const auto lines = log.Messages(level);
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::vector<std::string> heard;
    Quillmere::FurnitureEntityManager furniture;
    Quillmere::PlantEntityManager plants;
    Quillmere::BirdEntityManager birds;
    Quillmere::ReservationManager reservations;
    Quillmere::Managers::AdvertisingManager ads;
    Quillmere::Managers::DeliveryManager deliveries; // only its arrival event is raised
    Quillmere::TreeSlotManager slots;
    Quillmere::EventSpawnManager events;       // only its minigame event is raised
    Quillmere::ObjectCreationManager creation; // never asked: everything is added by hand
    // The raw pointers here and below refer to components owned by their scene objects, and are
    // null until SetUp.
    Quillmere::ReservationMenuRefactor* reservationMenu = nullptr;
    Quillmere::MainMenu mainMenu;
    TestSupport::TempDir folder;
    // Read while the fixture is constructed, so it holds the path from before SetUp changes it.
    std::filesystem::path previousData = Engine::AppFolders::PersistentDataPath();
    Quillmere::RoutineContainer* routines = nullptr;
    Quillmere::GameHelperManager* helper = nullptr;
    Quillmere::SettingsManager settings;
    NoSaves saves;
    Engine::ScriptedARTracking tracking;
    Quillmere::ARManager ar;
    Quillmere::PhotoCameraMenu* photoCamera = nullptr;
    Quillmere::UIManager* ui = nullptr;
    Quillmere::Guestbook* guestbook = nullptr;
    Quillmere::VIPInfoPanel* birdCard = nullptr;
    Quillmere::TaskMenu* taskMenu = nullptr;
    Quillmere::FAQBookPanel* faqBook = nullptr;
    Quillmere::FAQExpandedPanel* faqExpanded = nullptr;
    Quillmere::ARModeButton* arModeButton = nullptr;
    Quillmere::MainMenuButtonsHUD* hud = nullptr;
    // Declared after the managers it is joined to, so it is destroyed before them.
    Quillmere::TutorialManager tutorial;

private:
    // "paid ID N" for every held amount that grew since the last change.
    void NotePayments(bool note = true) {
        for (const Quillmere::QuantityTuple& item : player.Items()) {
            // An id not seen before counts as 0. With 3 seen and 8 now the line reads "paid _BC
            // 5".
            const std::int32_t before = seen.count(item.id) ? seen[item.id] : 0;
            const std::int32_t now = player.GetItemQuant(item.id);
            if (note && now > before) heard.push_back("paid " + item.id + " " + std::to_string(now - before));
            // Updated on a drop as well, without a line, so going from 8 to 6 and then to 9 gives
            // "paid _BC 3".
            seen[item.id] = now;
        }
    }
    std::map<std::string, std::int32_t> seen;
};

} // namespace TutorialTests
