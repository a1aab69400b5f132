// The soft guidance over the real tutorial manager and the game's arrow template, with the clock driven
// by hand. Its candidates are HUD buttons and the new-species button, found as their finders find them
// (the HUD's buttons always, the new-species button while its object is active); the menus and panels
// whose events re-aim it are bare components whose events the tests raise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "interaction/radial/RadialMenu.h"
#include "tutorial/TutorialBindings.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialSoftGuidanceManagerCollaborators.h"
#include "ui/UIBindings.h"
#include "ui/framework/PopUpManager.h"
#include "world/SoundRig.h"

namespace {

using namespace Quillmere;
using Strings = std::vector<std::string>;
using Kind = GuidanceTargetType;

// Drives the soft guidance manager through its queue of records and the single arrow shown for the
// record at the head. The fixture builds a small HUD, an arrow factory and the menus whose events
// matter; a test adds steps and records, then calls Start, which activates the first steps and
// lets the manager queue their records. From there listed events re-aim the arrow, and completed
// steps remove their records and pass the arrow on. Time moves only through Run, in frames of this
// length, so delays and fades can be checked on either side of their limits.
constexpr float kFrame = 1.0f / 60.0f;

// Adds the guidance and all it listens to on top of the tutorial world of the base. SetUp leaves
// the manager initialised but not started, so a test can still add data, replace finders or change
// the player's record.
class SoftGuidanceFixture : public TutorialTests::TutorialFixture {
protected:
    // The order matters: component types are registered first, the HUD and menus exist before the
    // manager receives them, and the container is started before the arrow factory is resolved
    // from it.
    void SetUp() override {
        TutorialFixture::SetUp();
        Engine::UIRegistration::RegisterTypes(registry);
        UIBindings::RegisterComponents(registry);
        TutorialBindings::RegisterComponents(registry);

        // The interface manager the arrows ask about menus and the HUD, over an idle camera rig.
        audio = &sound.Make();
        Engine::SceneObject* idle = Engine::SceneObject::Create("SoftGuidanceIdle");
        // Switched off before the camera and pop-up managers are added, so both join an object
        // that is already inactive.
        idle->SetActive(false);
        arrowUI = Engine::SceneObject::Create("ArrowUI")->AddComponent<UIManager>();
        arrowUI->Initialise(*audio, mainMenu, menus, *idle->AddComponent<NonARCameraManager>(),
                            *idle->AddComponent<PopUpManager>());

        // The HUD canvas: the bar's buttons, the new-species button (hidden) and the arrows' parent.
        Engine::SceneObject* canvas = Engine::SceneObject::Create("HUD");
        Engine::RectTransform::Ensure(*canvas);
        canvas->AddComponent<Engine::Canvas>();
        Engine::SceneObject* bar = Engine::SceneObject::Create("Bar", canvas);
        Engine::RectTransform::Ensure(*bar);
        // These exist before the HUD component is initialised, as its button accessors are used
        // right afterwards.
        for (const char* name : {"InventoryCraftingButton", "ShopButton", "CashShopButton", "TaskMenuButton",
                                 "NewSpeciesButton", "SettingsButton"})
            Engine::RectTransform::Ensure(*Engine::SceneObject::Create(name, bar));
        buttons = bar->AddComponent<MainMenuButtonsHUD>();
        buttons->Initialize(*arrowUI, menus, mainMenu, start);
        // Stops the setup early if the buttons were not picked up. A null here could otherwise
        // equal a null arrow target, and the target checks would pass for the wrong reason.
        ASSERT_NE(buttons->ShopMenuButton(), nullptr);
        Engine::SceneObject* species = bar->FindChild("NewSpeciesButton");
        // Hidden from the start, so its finder returns null and a record listing it first falls
        // through to its next candidate until a test shows it.
        species->SetActive(false);
        newSpecies = species->AddComponent<NewSpeciesButton>();
        Engine::SceneObject* parent = Engine::SceneObject::Create("SoftGuidance", canvas);
        // Anchors from corner to corner stretch the arrows' parent over the whole canvas.
        Engine::RectTransform::Ensure(*parent).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});

        settingsMenu = Closed<SettingsMenu>("SettingsMenu");
        craftingMenu = Closed<CraftingMenuRefactor>("CraftingMenu");
        deliveryMenu = Closed<DeliveryMenuRefactor>("DeliveryMenu");
        advertisingMenu = Closed<AdvertisingMenuRefactor>("AdvertisingMenu");
        placement = Closed<BirdPlacementPanel>("BirdPlacementPanel");
        deliveryPanel = Closed<DeliveryInformationPanel>("DeliveryInformationPanel");
        craftingPanel = Closed<CraftingInformationPanel>("CraftingInformationPanel");
        marketingPanel = Closed<MarketingInformationPanel>("MarketingInformationPanel");
        cleaningPanel = Closed<CleaningConfirmationPanel>("CleaningConfirmationPanel");
        radialMenu = Closed<RadialMenu>("RadialMenu");

        assets.InitialiseCatalogue(bundles);
        container.SetTemplateLoader(templates);
        container.BindInstance(assets);
        container.BindInstance(*arrowUI);
        container.BindInstance(*audio);
        // LiveArrows counts children by this object name, so the two have to change together.
        container.BindFactory<SoftGuidanceArrow::Factory>("UI/GuidanceArrow").WithObjectName("GuidanceArrow");
        container.Start();

        // The manager sits on the stretched object inside the canvas, and its arrows are looked
        // for among that object's children.
        guidance = parent->AddComponent<TutorialSoftGuidanceManager>();
        guidance->Initialize(tutorial, birds, plants, slots, furniture, data,
                             container.Resolve<SoftGuidanceArrow::Factory>(), menus, *buttons, mainMenu,
                             *deliveryMenu, *craftingMenu, *photoCamera, *placement, *reservationMenu,
                             *deliveryPanel, *craftingPanel, *advertisingMenu, *marketingPanel, markers,
                             *guestbook, *cleaningPanel, *newSpecies, *settingsMenu, *birdCard, world, trees,
                             *faqExpanded, start);
        // The finders of the kinds used here, as the game's own find them.
        guidance->OverrideTargetFunc(Kind::DeliveryHUDButton,
                                     [this](auto&) { return buttons->ShopMenuButton(); });
        guidance->OverrideTargetFunc(Kind::CraftingHUDButton,
                                     [this](auto&) { return buttons->CraftingMenuButton(); });
        guidance->OverrideTargetFunc(Kind::SettingsButton,
                                     [this](auto&) { return buttons->SettingsMenuButton(); });
        guidance->OverrideTargetFunc(Kind::TasksHUDButton,
                                     [this](auto&) { return buttons->TaskMenuButton(); });
        // Null means the candidate cannot be found at the moment. Tests switch this one on and off
        // to decide which of two candidates comes first.
        guidance->OverrideTargetFunc(Kind::NewSpeciesButton, [this](auto&) -> Engine::Transform* {
            return newSpecies->GetSceneObject().IsActiveSelf() ? &newSpecies->GetTransform() : nullptr;
        });
    }

    // Deactivates the object before adding the component, so a menu or panel never starts out
    // open. The object owns the component; the returned pointer is only for reaching it.
    template <class C> static C* Closed(const char* name) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        Engine::RectTransform::Ensure(*object);
        object->SetActive(false);
        return object->AddComponent<C>();
    }
    // No test here hands out this item, so polling cannot finish a step behind the test's back.
    // Steps end only when a test completes them.
    static void NeverDone(WorldStateRequirement& o) { o.Item = {"_C009", 999}; }

    // Steps active from the start (no steps before them) unless `after` names one.
    void AddStep(const std::string& id, Strings after = {}) {
        // Only collects the step; nothing reaches the tutorial manager until Start.
        steps.push_back(Step(id, std::move(after), NeverDone));
    }
    void AddRecord(const std::string& id, const std::string& step, std::vector<GuidanceTarget> targets) {
        TutorialSoftGuidanceTargetData record;
        record.id = id;
        record.TutorialID = step;
        record.GuidanceTargets = std::move(targets);
        // The order of these calls matters, because queued records are expected in the order they
        // were added and not grouped by step.
        master.tutorialSoftGuidanceData.push_back(record);
    }
    static GuidanceTarget Candidate(Kind kind, float delay, const std::string& id = "") {
        GuidanceTarget target;
        target.TargetType = kind;
        target.TargetID = id;
        target.Delay = delay;
        return target;
    }
    // The tutorial's start, then the guidance's, as the ordered start runs them.
    void Start() {
        // Steps go in before the tutorial starts, and the tutorial starts before the guidance,
        // which queues records for steps that are active by then. The single frame at the end lets
        // the started routine proceed.
        SetSteps(steps);
        StartTutorial();
        routines->StartRoutine(guidance->DoPrioritizedStart());
        Run(kFrame);
    }
    static void Run(float seconds) {
        // Rounds to whole frames and runs at least one: 0.9 seconds becomes 54 frames, and kFrame
        // exactly one. Checks near a delay should leave a few frames of room.
        RunFrames(std::max(1, static_cast<int>(std::lround(seconds / kFrame))), kFrame);
    }
    Strings QueueIDs() const {
        Strings ids;
        for (const auto* record : guidance->Queue())
            ids.push_back(record->id);
        return ids;
    }
    int LiveArrows() const {
        int count = 0;
        const Engine::SceneObject& parent = guidance->GetSceneObject();
        // A destroyed arrow may still be listed as a child, so it is left out by its flag and not
        // by its absence.
        for (std::size_t i = 0; i < parent.GetChildCount(); ++i)
            count += parent.GetChild(i)->GetName() == "GuidanceArrow" && !parent.GetChild(i)->IsDestroyed();
        return count;
    }
    SoftGuidanceArrow& Head() {
        SoftGuidanceArrow* arrow = guidance->HeadArrow();
        // Throwing fails the test with a message, where returning a null reference would crash it.
        if (!arrow) throw std::logic_error("no arrow at the head");
        return *arrow;
    }
    // The assertion leaves only this helper when it fails; the calling test carries on with its
    // next line.
    void Complete(const std::string& id) { ASSERT_TRUE(tutorial.ForceCompleteTutorial(id)); }
    Engine::Transform* Shop() const { return buttons->ShopMenuButton(); }

    // Filled by AddStep and handed over in one go by Start.
    std::vector<TutorialData> steps;
    WorldTests::SoundRig sound;
    AudioManager* audio = nullptr;
    UIManager* arrowUI = nullptr;
    AssetManager::BundleManager bundles; // no manifest: the arrow keeps the template's picture
    AssetManager assets;
    // Declared after the asset manager bound to it, so it is destroyed first, while that instance
    // still exists.
    Engine::Container container{"Main"};
    // This and the component pointers below do not own anything; the components belong to their
    // scene objects.
    MainMenuButtonsHUD* buttons = nullptr;
    NewSpeciesButton* newSpecies = nullptr;
    SettingsMenu* settingsMenu = nullptr;
    CraftingMenuRefactor* craftingMenu = nullptr;
    DeliveryMenuRefactor* deliveryMenu = nullptr;
    AdvertisingMenuRefactor* advertisingMenu = nullptr;
    BirdPlacementPanel* placement = nullptr;
    DeliveryInformationPanel* deliveryPanel = nullptr;
    CraftingInformationPanel* craftingPanel = nullptr;
    MarketingInformationPanel* marketingPanel = nullptr;
    CleaningConfirmationPanel* cleaningPanel = nullptr;
    RadialMenu* radialMenu = nullptr;
    GameTreeManager trees; // never asked here
    TutorialSoftGuidanceManager* guidance = nullptr;
};

// One scripted sequence over three steps active together and a fourth that follows the first.
TEST_F(SoftGuidanceFixture, OnlyTheHeadHasAnArrowThatFollowsEventsAndMovesOnWithCompletions) {
    AddStep("_U101");
    AddStep("_U102");
    AddStep("_U103");
    AddStep("_U104", {"_U101"});
    // The first candidate is hidden at the start, so the arrow takes the second one and with it
    // the delay of 1.0 second, not 0.5.
    AddRecord("SG_A", "_U101",
              {Candidate(Kind::NewSpeciesButton, 0.5f), Candidate(Kind::DeliveryHUDButton, 1.0f)});
    AddRecord("SG_B", "_U102", {Candidate(Kind::CraftingHUDButton, 2.0f)});
    AddRecord("SG_C", "_U103", {Candidate(Kind::SettingsButton, 1.0f)});
    // A second record for the first step, added after those of other steps. It shows that the
    // queue keeps the order of the records, and later that one completion removes both.
    AddRecord("SG_A2", "_U101", {Candidate(Kind::TasksHUDButton, 1.0f)});
    AddRecord("SG_D1", "_U104", {Candidate(Kind::TasksHUDButton, 1.0f)});
    // Shares its step with SG_D1. That step activates only during play, and then just its first
    // record is queued, so this one never shows up.
    AddRecord("SG_D2", "_U104", {Candidate(Kind::SettingsButton, 1.0f)});
    Start();

    // At the start every record of the active steps is queued; only the first has an arrow, on the
    // first candidate found, invisible for that candidate's delay and then faded in.
    EXPECT_EQ(QueueIDs(), (Strings{"SG_A", "SG_B", "SG_C", "SG_A2"}));
    EXPECT_EQ(LiveArrows(), 1);
    SoftGuidanceArrow& first = Head();
    EXPECT_EQ(first.Target(), Shop());
    // With the frame run by Start this makes 55 frames, about 0.92 seconds, still inside the delay
    // of 1.0. The next 0.7 seconds cover the rest of the delay and the whole fade.
    Run(0.9f);
    EXPECT_EQ(first.Alpha(), 0.0f);
    Run(0.7f);
    EXPECT_EQ(first.Alpha(), 1.0f);

    // A trigger that finds the same target restarts nothing.
    mainMenu.OnMenuChanged().Raise(Menu::None);
    Run(kFrame);
    EXPECT_EQ(first.Alpha(), 1.0f);

    // An earlier candidate becoming findable moves nothing by itself...
    newSpecies->GetSceneObject().SetActive(true);
    Run(1.0f);
    EXPECT_EQ(first.Target(), Shop());
    EXPECT_EQ(first.Alpha(), 1.0f);
    // ...until a listed event: then the arrow jumps to it and fades in again after its delay.
    settingsMenu->OnOpening().Raise(*settingsMenu);
    // Checked with no frame in between: the new aim and the reset to invisible happen inside the
    // event itself.
    EXPECT_EQ(first.Target(), &newSpecies->GetTransform());
    EXPECT_EQ(first.Alpha(), 0.0f);
    // The new candidate brings its own delay of 0.5 seconds. At 0.4 the arrow is still invisible,
    // and at 1.1 it has waited and faded in.
    Run(0.4f);
    EXPECT_EQ(first.Alpha(), 0.0f);
    Run(0.7f);
    EXPECT_EQ(first.Alpha(), 1.0f);

    // A step activated again whose record is queued changes nothing.
    tutorial.OnTutorialActivated.Raise(*data.GetTutorialDataByID("_U101"));
    EXPECT_EQ(QueueIDs(), (Strings{"SG_A", "SG_B", "SG_C", "SG_A2"}));

    // A step completing behind the head takes its record out of the queue and leaves the arrow be.
    Complete("_U103");
    EXPECT_EQ(QueueIDs(), (Strings{"SG_A", "SG_B", "SG_A2"}));
    EXPECT_EQ(guidance->HeadArrow(), &first);
    EXPECT_EQ(first.Alpha(), 1.0f);

    // The head's completion takes every record of its step, with or without an arrow; the step it
    // unlocks queues its first record only, and the new head shows after its own delay.
    Complete("_U101");
    EXPECT_EQ(QueueIDs(), (Strings{"SG_B", "SG_D1"}));
    Run(kFrame);
    EXPECT_EQ(LiveArrows(), 1);
    SoftGuidanceArrow& second = Head();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.Target(), buttons->CraftingMenuButton());
    // Together with the frame above this is about 1.92 seconds, just under the 2.0 of SG_B. The
    // wait counts from when the record reached the head, not from when it was queued.
    Run(1.9f);
    EXPECT_EQ(second.Alpha(), 0.0f);
    Run(0.7f);
    EXPECT_EQ(second.Alpha(), 1.0f);

    // The next record takes the head within the call, so its arrow can be asked for at once,
    // without running a frame.
    Complete("_U102");
    EXPECT_EQ(QueueIDs(), (Strings{"SG_D1"}));
    EXPECT_EQ(Head().Target(), buttons->TaskMenuButton());
    // Leaves the queue empty, which also proves that SG_D2 was not brought in once SG_D1 was
    // finished.
    Complete("_U104");
    EXPECT_TRUE(guidance->Queue().empty());
    EXPECT_EQ(guidance->HeadArrow(), nullptr);
    Run(kFrame);
    EXPECT_EQ(LiveArrows(), 0);
}

// The delays are zero, so an arrow would show up at once if one were made.
TEST_F(SoftGuidanceFixture, APlayerWhoSkipsTheTutorialNeverGetsAnArrow) {
    AddStep("_U101");
    AddStep("_U102", {"_U101"});
    AddRecord("SG_A", "_U101", {Candidate(Kind::DeliveryHUDButton, 0.0f)});
    AddRecord("SG_B", "_U102", {Candidate(Kind::DeliveryHUDButton, 0.0f)});
    // Has to be set before Start, which is when the guidance begins.
    Record().ForceCompleteAllTutorials = true;
    Start();
    // An activation and a re-aiming event are raised by hand, to show that neither can fill the
    // queue or produce an arrow for this player.
    tutorial.OnTutorialActivated.Raise(*data.GetTutorialDataByID("_U102"));
    settingsMenu->OnOpening().Raise(*settingsMenu);
    Run(1.0f);
    EXPECT_TRUE(guidance->Queue().empty());
    EXPECT_EQ(LiveArrows(), 0);
}

TEST_F(SoftGuidanceFixture, SwitchingOnTwiceChangesNothingAndSwitchingOffDropsTheHeadAndEveryTrigger) {
    AddStep("_U101");
    AddStep("_U102");
    AddRecord("SG_A", "_U101", {Candidate(Kind::DeliveryHUDButton, 0.0f)});
    AddRecord("SG_B", "_U102",
              {Candidate(Kind::NewSpeciesButton, 0.0f), Candidate(Kind::CraftingHUDButton, 0.0f)});
    Start();
    // Start has already switched the guidance on. A second time must neither queue the records
    // again nor add another arrow.
    guidance->EnableSoftGuidance(true);
    Run(kFrame);
    EXPECT_EQ(QueueIDs(), (Strings{"SG_A", "SG_B"}));
    EXPECT_EQ(LiveArrows(), 1);

    // Off: the head goes with its arrow, the next record takes the head with its own, and no event
    // re-aims it any more.
    guidance->EnableSoftGuidance(false);
    Run(kFrame);
    EXPECT_EQ(QueueIDs(), (Strings{"SG_B"}));
    EXPECT_EQ(LiveArrows(), 1);
    EXPECT_EQ(Head().Target(), buttons->CraftingMenuButton());
    // Makes the earlier candidate of SG_B findable, so the event below would move the arrow if the
    // manager were still listening.
    newSpecies->GetSceneObject().SetActive(true);
    settingsMenu->OnOpening().Raise(*settingsMenu);
    EXPECT_EQ(Head().Target(), buttons->CraftingMenuButton());
    // Completion is no longer heard either: while switched on, this would have taken SG_B out of
    // the queue.
    tutorial.OnTutorialComplete.Raise(*data.GetTutorialDataByID("_U102"));
    EXPECT_EQ(QueueIDs(), (Strings{"SG_B"}));
}

TEST_F(SoftGuidanceFixture, EachListedEventReAimsAndOthersDoNot) {
    AddStep("_U101");
    AddRecord("SG_A", "_U101",
              {Candidate(Kind::NewSpeciesButton, 0.5f), Candidate(Kind::DeliveryHUDButton, 1.0f)});
    // The head starts on the shop button, the second candidate, because the new-species button is
    // hidden. The loops below build on those two being the only candidates.
    Start();
    PlantEntity& plant = AddPlantFor("_S001");
    // A copy that outlives the rows, whose functions refer to it and to the plant by reference.
    const BirdData bird = *data.GetBirdDataByID("_B001");
    struct Row {
        const char* event;
        std::function<void()> raise;
    };
    // Each function passes the arguments its event needs. The label goes into the failure trace,
    // as the loop would otherwise not tell which event failed.
    const std::vector<Row> triggers = {
        {"radial OnOpened", [&] { menus.OnOpened.Raise(*radialMenu); }},
        {"radial OnSubMenuOpened", [&] { menus.OnSubMenuOpened.Raise(*radialMenu); }},
        {"radial OnSubMenuClosed", [&] { menus.OnSubMenuClosed.Raise(*radialMenu); }},
        {"radial OnClosed", [&] { menus.OnClosed.Raise(*radialMenu); }},
        {"main menu OnMenuChanged", [&] { mainMenu.OnMenuChanged().Raise(Menu::Task); }},
        {"plants OnPlantChargeAccumulated", [&] { plants.OnPlantChargeAccumulated.Raise(plant); }},
        {"plants OnPlantHarvest", [&] { plants.OnPlantHarvest.Raise(plant, {}); }},
        {"placement OnShowing", [&] { placement->OnShowing().Raise(); }},
        {"placement OnHiding", [&] { placement->OnHiding().Raise(); }},
        {"reservations OnItemPanelsRebuilt",
         [&] { reservationMenu->OnItemPanelsRebuilt.Raise(*reservationMenu); }},
        {"reservations OnClosed", [&] { reservationMenu->OnClosed().Raise(*reservationMenu); }},
        {"deliveries OnOpened", [&] { deliveryMenu->OnOpened().Raise(*deliveryMenu); }},
        {"deliveries OnClosed", [&] { deliveryMenu->OnClosed().Raise(*deliveryMenu); }},
        {"delivery panel OnShown", [&] { deliveryPanel->OnShown().Raise(); }},
        {"delivery panel OnHidden", [&] { deliveryPanel->OnHidden().Raise(); }},
        {"crafting OnOpened", [&] { craftingMenu->OnOpened().Raise(*craftingMenu); }},
        {"crafting OnClosed", [&] { craftingMenu->OnClosed().Raise(*craftingMenu); }},
        {"crafting OnViewChanged", [&] { craftingMenu->OnViewChanged().Raise(*craftingMenu, 1); }},
        {"crafting panel OnShown", [&] { craftingPanel->OnShown().Raise(); }},
        {"crafting panel OnHidden", [&] { craftingPanel->OnHidden().Raise(); }},
        {"advertising OnOpened", [&] { advertisingMenu->OnOpened().Raise(*advertisingMenu); }},
        {"advertising OnClosed", [&] { advertisingMenu->OnClosed().Raise(*advertisingMenu); }},
        {"marketing panel OnShown", [&] { marketingPanel->OnShown().Raise(); }},
        {"marketing panel OnHidden", [&] { marketingPanel->OnHidden().Raise(); }},
        {"guestbook OnOpening", [&] { guestbook->OnOpening().Raise(*guestbook); }},
        {"guestbook OnOpened", [&] { guestbook->OnOpened().Raise(*guestbook); }},
        {"guestbook OnClosed", [&] { guestbook->OnClosed().Raise(*guestbook); }},
        {"bird card OnShown", [&] { birdCard->OnShown().Raise(bird); }},
        {"bird card OnHidden", [&] { birdCard->OnHidden().Raise(); }},
        {"cleaning panel OnShown", [&] { cleaningPanel->OnShown().Raise(); }},
        {"settings OnOpening", [&] { settingsMenu->OnOpening().Raise(*settingsMenu); }},
        {"settings OnClosed", [&] { settingsMenu->OnClosed().Raise(*settingsMenu); }},
        {"photo OnPhotoTakenMenuOpened", [&] { photoCamera->OnPhotoTakenMenuOpened().Raise(); }},
        {"photo OnPhotoTakenMenuClosed", [&] { photoCamera->OnPhotoTakenMenuClosed().Raise(); }},
        {"help page OnShown", [&] { faqExpanded->OnShown().Raise(); }},
    };
    // Guards against a row being lost or added unnoticed; the number has to change with the table.
    ASSERT_EQ(triggers.size(), 35u);
    // Mostly neighbours of listed events, such as the hiding of a panel whose showing does re-aim.
    // They must leave the arrow alone.
    const std::vector<Row> others = {
        {"plants OnPlantEndCooldown", [&] { plants.OnPlantEndCooldown.Raise(plant); }},
        {"cleaning panel OnHidden", [&] { cleaningPanel->OnHidden().Raise(); }},
        {"settings OnClosing", [&] { settingsMenu->OnClosing().Raise(*settingsMenu); }},
        {"help page OnHidden", [&] { faqExpanded->OnHidden().Raise(); }},
    };

    // Each event is raised with the other candidate findable than the arrow points at.
    Engine::SceneObject& species = newSpecies->GetSceneObject();
    for (const Row& row : triggers) {
        SCOPED_TRACE(row.event);
        // Read from the arrow itself on every pass, so one event that fails to re-aim does not
        // upset the rows after it.
        const bool wasOnSpecies = Head().Target() == &newSpecies->GetTransform();
        // Flips which candidate comes first. In the first row the arrow is on the shop button, so
        // the species button is shown and must be taken; in the second it is hidden and the arrow
        // must go back.
        species.SetActive(!wasOnSpecies);
        row.raise();
        EXPECT_EQ(Head().Target(), wasOnSpecies ? Shop() : &newSpecies->GetTransform());
    }
    for (const Row& row : others) {
        SCOPED_TRACE(row.event);
        Engine::Transform* before = Head().Target();
        // Sets up a move that a listed event would make. After 35 flips the arrow is on the
        // species button, which is hidden here, and the arrow must stay on it nonetheless.
        species.SetActive(before != &newSpecies->GetTransform());
        row.raise();
        EXPECT_EQ(Head().Target(), before);
    }
}

TEST_F(SoftGuidanceFixture, ACandidateThatCannotBeResolvedIsReportedOnceAndSkipped) {
    AddStep("_U101");
    // Three candidates that fail in different ways stand before one that works: a kind outside the
    // valid range, then two ids whose finders throw.
    AddRecord("SG_A", "_U101",
              {Candidate(static_cast<Kind>(GuidanceTargetTypeCount), 0.5f),
               Candidate(Kind::RadialMenuBird, 0.5f, "_B404"), Candidate(Kind::Entity, 0.5f, "_Q001"),
               Candidate(Kind::DeliveryHUDButton, 1.0f)});
    // Item ids the data cannot resolve, refused as the finders refuse them.
    guidance->OverrideTargetFunc(Kind::RadialMenuBird, [](const std::string& id) -> Engine::Transform* {
        throw std::invalid_argument(id + " has no record");
    });
    guidance->OverrideTargetFunc(Kind::Entity, [](const std::string& id) -> Engine::Transform* {
        throw std::invalid_argument(id + " is not a valid item identifier");
    });
    Start();

    EXPECT_EQ(Head().Target(), Shop());
    const TutorialSoftGuidanceTargetData& record = *guidance->Queue().front();
    // Counts from zero over the whole list, the three failed candidates included.
    EXPECT_EQ(guidance->GetTutorialTargetIndex(record), 3);
    EXPECT_EQ(guidance->GetTutorialTargetByOrder(record), Shop());
    // Two more searches pass over the same failing candidates. Were failures reported on each
    // search, the count of errors below would exceed three.
    settingsMenu->OnOpening().Raise(*settingsMenu);
    settingsMenu->OnClosed().Raise(*settingsMenu);

    Strings errors;
    for (const std::string& line : log.Messages(Engine::LogLevel::Error))
        if (line.rfind("SG_A:", 0) == 0) errors.push_back(line);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("SG_A: candidate 0 (kind 50"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("_B404 has no record"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("_Q001 is not a valid item identifier"), std::string::npos) << errors[2];
    // Long enough for the 1.0 second delay of the working candidate and the fade, so the failures
    // before it do not keep the arrow from showing.
    Run(1.6f);
    EXPECT_EQ(Head().Alpha(), 1.0f);
}

} // namespace
