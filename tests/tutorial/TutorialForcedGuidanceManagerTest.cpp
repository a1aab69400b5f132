// The forced guidance over the real tutorial manager: each step laid out to be completed, active or
// neither, then the gates read back from the menus, the HUD bar, the tree slots and the radial gates.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TutorialFixture.h"
#include "core/content/LocalisationManager.h"
#include "core/data/BuiltInDataSource.h"
#include "economy/pools/ItemPoolManager.h"
#include "economy/tasks/TaskManager.h"
#include "interaction/camera/NonARCameraManager.h"
#include "platform/RewardedVideoPlayer.h"
#include "tutorial/TutorialForcedGuidanceManager.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/CraftingMenuRefactor.h"

namespace {

using namespace Quillmere;

// Pads to three digits: 7 gives "_U007" and 12 gives "_U012". Meant for 1 to 99, as 100 would give
// "_U0100".
std::string StepID(int n) {
    return std::string(n < 10 ? "_U00" : "_U0") + std::to_string(n);
}
std::vector<std::string> Through(int last) {
    std::vector<std::string> ids;
    for (int n = 1; n <= last; ++n)
        ids.push_back(StepID(n));
    return ids;
}

// Adds the menus, a camera and a second HUD bar that the guidance controls, and reads their gates
// back as one line of digits. A test calls Lay once and then looks at Gates, Completed or the log.
class ForcedGuidance : public TutorialTests::TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        Engine::SceneObject* idle = Engine::SceneObject::Create("IdleMenus");
        idle->SetActive(false);
        Engine::SceneObject* crafting = Engine::SceneObject::Create("CraftingMenu", idle);
        // The inner calls run first, so the tabs hang under CraftingMenu, BackingMask, Backing and
        // ButtonPanel in that order. The tree is complete before the menu component is added.
        Engine::SceneObject* tabs = Engine::SceneObject::Create(
            "ButtonPanel",
            Engine::SceneObject::Create("Backing", Engine::SceneObject::Create("BackingMask", crafting)));
        for (const char* name : {"Nests", "Amenities", "Inventory"})
            Engine::SceneObject::Create(name, tabs)->AddComponent<Engine::Button>();
        craftingMenu = crafting->AddComponent<CraftingMenuRefactor>();
        advertisingMenu =
            Engine::SceneObject::Create("AdvertisingMenu", idle)->AddComponent<AdvertisingMenuRefactor>();
        camera = Engine::SceneObject::Create("Camera", idle)->AddComponent<NonARCameraManager>();
        camera->OnObjectZoomedOut.Subscribe([this] { ++zoomOuts; });
        Engine::SceneObject* mask =
            Engine::SceneObject::Create("BackingMask", &reservationMenu->GetSceneObject());
        adButton =
            Engine::SceneObject::Create("AdvertisingButton", Engine::SceneObject::Create("ButtonPanel", mask))
                ->AddComponent<Engine::Button>();

        // A bar with the buttons the gates show and hide.
        Engine::SceneObject* bar = Engine::SceneObject::Create("Bar");
        Engine::RectTransform::Ensure(*bar);
        for (const char* name : {"TaskMenuButton", "CashShopButton"})
            Engine::RectTransform::Ensure(*Engine::SceneObject::Create(name, bar));
        Engine::SceneObject* arObject = Engine::SceneObject::Create("ARModeButton", bar);
        Engine::RectTransform::Ensure(*arObject);
        arObject->AddComponent<Engine::Button>();
        arButton = arObject->AddComponent<ARModeButton>();
        arButton->Initialize(ar);
        // Separate from hud in the base fixture: the tutorial manager keeps that one, and the
        // guidance gets this one, so the gates are read from here. The children exist before the
        // bar's component is added.
        gatedBar = bar->AddComponent<MainMenuButtonsHUD>();
        gatedBar->Initialize(*ui, menus, mainMenu, start);

        localisation.Initialize(&source, &data, nullptr);
        pools.Initialize(data, player);
        tasks.Initialise(data, start, player, birds, slots, *photoCamera, reservations, events,
                         Engine::Optional<Tarnwick::VideoPlayer>(), furniture, deliveries, ads, localisation,
                         pools);
        (void)tasks.DoPrioritizedStart();
        guidance.Initialise(menus, tutorial, data, *camera, mainMenu, world, *craftingMenu, slots,
                            *reservationMenu, start, *gatedBar, tasks, *advertisingMenu, *faqExpanded);
    }

    // The steps "_U001".."_U038": those of `completed` saved as done, those of `active` without
    // prerequisite (never done), the others waiting on a step that never comes; `own` replaces a step.
    // Then the tutorial's start and the guidance's.
    void Lay(const std::vector<std::string>& completed, const std::vector<std::string>& active,
             std::vector<TutorialData> own = {}) {
        // The replacements go in first, and the loop then skips their ids, so a replaced step is
        // not listed a second time.
        std::vector<TutorialData> steps = std::move(own);
        for (int n = 1; n <= 38; ++n) {
            const std::string id = StepID(n);
            if (std::any_of(steps.begin(), steps.end(), [&](const TutorialData& s) { return s.id == id; }))
                continue;
            const bool isActive = std::find(active.begin(), active.end(), id) != active.end();
            // "_NEVER" is not among the steps, so one waiting for it does not become active by
            // itself. A step in completed gets the same prerequisite, and the saved record is what
            // marks it done.
            steps.push_back(
                Step(id, isActive ? std::vector<std::string>{} : std::vector<std::string>{"_NEVER"}, Never));
        }
        SetSteps(std::move(steps));
        // Saved before the start, so the manager finds these steps done when it first looks.
        Record().CompletedTutorialSteps = completed;
        StartTutorial();
        // After the tutorial's start, because the guidance works from which steps are done or
        // active by then.
        routines->StartRoutine(guidance.DoPrioritizedStart());
    }

    // The gates in their order, each 1 (open) or 0; the reservation menu's two after a space.
    std::string Gates() {
        std::string line;
        // The order of the digits is shared with GateRow, and the gate test reads the task button
        // by position, so a gate added or moved here means changing the rows and that index too.
        auto bit = [&](bool open) { line += open ? '1' : '0'; };
        bit(mainMenu.IsMenuEnabled(Menu::Shop));
        bit(mainMenu.IsMenuEnabled(Menu::InventoryCrafting));
        bit(craftingMenu->CanVisitTab(CraftingMenuRefactor::AMENITY_TAB_INDEX));
        bit(slots.SecondTreeSlotUnlocked);
        bit(slots.AmenitiesUnlocked);
        bit(menus.EntitiesHurryable);
        bit(menus.AmenitiesAvailable);
        bit(menus.VideoWatchingAvailable);
        bit(menus.RemoveNestAvailable);
        bit(gatedBar->TaskButtonEnabled());
        bit(gatedBar->CashShopButtonEnabled());
        // Turned round, since ForceDisable is true when the button is held shut and the digit 1
        // means open.
        bit(!arButton->ForceDisable());
        line += ' ';
        bit(adButton->GetInteractable());
        return line;
    }

    // Declared before localisation, which is given a pointer to it, so it is destroyed after it.
    BuiltInDataSource source;
    LocalisationManager localisation;
    ItemPoolManager pools;
    TaskManager tasks;
    CraftingMenuRefactor* craftingMenu = nullptr;
    AdvertisingMenuRefactor* advertisingMenu = nullptr;
    NonARCameraManager* camera = nullptr;
    MainMenuButtonsHUD* gatedBar = nullptr;
    ARModeButton* arButton = nullptr;
    Engine::Button* adButton = nullptr;
    int zoomOuts = 0;
    TutorialForcedGuidanceManager guidance;
};

struct GateRow {
    const char* what;
    std::vector<std::string> completed;
    std::vector<std::string> active;
    // shop, crafting, amenity tab, second slot, amenity slots, hurry, amenity visits, video, remove nest,
    // tasks, cash shop, AR; the buy-advertisement button
    const char* gates;
};

class ForcedGuidanceGates : public ForcedGuidance, public ::testing::WithParamInterface<GateRow> {};

TEST_P(ForcedGuidanceGates, EachGateFollowsItsStep) {
    Lay(GetParam().completed, GetParam().active);
    EXPECT_EQ(Gates(), GetParam().gates);
    // Index 9 is the tenth digit, the task button. "111111111000 0" has 0 there, so the task list
    // must still be unfilled; "111111111111 1" has 1.
    const bool tasksDone = GetParam().gates[9] == '1';
    EXPECT_EQ(tasks.CurrentTasksInitialised(), tasksDone) << "filled once the tasks' step is done";
}

// From row to row the first twelve digits only open, while the advertisement button goes back:
// open at "_U018", shut at "_U020", open for good once "_U033" is done. With "_U025" active,
// "111110011000 0" reads as hurrying and amenity visits still shut, with video and nest removal
// open.
INSTANTIATE_TEST_SUITE_P(
    Steps, ForcedGuidanceGates,
    ::testing::Values(
        GateRow{"ANewPlayer", {}, {"_U001"}, "000000000000 0"},
        GateRow{"TheShopsStepDone", Through(12), {"_U013"}, "100000000000 0"},
        GateRow{"CraftingsStepDone", Through(16), {"_U017"}, "110000000000 0"},
        GateRow{"TheSecondSlotsStepDoneAdvertisingActive", Through(17), {"_U018"}, "110100000000 1"},
        GateRow{"AdvertisingLockedWhileTheVIPsStepIsActive", Through(19), {"_U020"}, "110100000000 0"},
        GateRow{"TheAmenitiesStepActive", Through(24), {"_U025"}, "111110011000 0"},
        GateRow{"AmenityVisitsActive", Through(25), {"_U026"}, "111110111000 0"},
        GateRow{"HurryingActive", Through(28), {"_U029"}, "111111111000 0"},
        GateRow{"AdvertisingLockedUntilTheCampaignStep", Through(32), {"_U033"}, "111111111000 0"},
        GateRow{"TheCampaignStepDone", Through(33), {"_U034"}, "111111111000 1"},
        GateRow{"TheTasksStepDoneTheARStepActive", Through(35), {"_U037"}, "111111111111 1"},
        GateRow{"EveryStepDone", Through(38), {}, "111111111111 1"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(ForcedGuidance, StepsLeftActiveAreCompletedAndPaidAtTheStart) {
    TutorialData sleeping = Step("_U030", {}, Never, {{"_BC", 5}});
    // Becomes active only when "_U030" is completed, so the start has to deal with a step that was
    // not active when it began.
    TutorialData guestbook = Step("_U031", {"_U030"}, Never, {{"_BC", 7}});
    Lay(Through(29), {}, {sleeping, guestbook});
    const std::vector<std::string> done = Completed();
    EXPECT_EQ(std::vector<std::string>(done.end() - 2, done.end()),
              (std::vector<std::string>{"_U030", "_U031"}));
    EXPECT_TRUE(ActiveIDs().empty());
    // The two payments are logged apart; a single change of both would read "paid _BC 12".
    EXPECT_NE(std::find(heard.begin(), heard.end(), "paid _BC 5"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "paid _BC 7"), heard.end());
    EXPECT_EQ(Gates(), "111111111000 0") << "advertising stays locked until the campaign step";
}

TEST_F(ForcedGuidance, APlayerMarkedToSkipTheTutorialFindsEveryGateOpen) {
    // Set before Lay, which writes just the list of completed steps and so leaves this flag
    // standing.
    Record().ForceCompleteAllTutorials = true;
    Lay({}, {"_U001"});
    // Covers the steps waiting for "_NEVER" too, so this path does not go by prerequisites.
    EXPECT_EQ(Completed(), Through(38));
    EXPECT_TRUE(ActiveIDs().empty());
    EXPECT_EQ(Gates(), "111111111111 1");
}

// A step asking for an ingredient that a guest wants and a seed yields closes the radial menus and
// zooms out as it starts; any other item step leaves them.
struct CollectRow {
    const char* what;
    const char* item;
    int closings;
};

class ForcedGuidanceCollecting : public ForcedGuidance, public ::testing::WithParamInterface<CollectRow> {};

TEST_P(ForcedGuidanceCollecting, ACollectBerriesStepClosesTheMenusAndResetsTheCameraAsItStarts) {
    // "_C005" is wanted by a guest and yielded by the seed, "_C006" is only yielded, and "_BC" is
    // neither. The edits to master come before Lay, whose SetSteps hands them on.
    master.birdData[0].happinessItems = {{"_C005", 1}};
    SeedData bush;
    bush.id = "_S001";
    bush.onConsumed = {{"_C005", 2}, {"_C006", 1}};
    master.seedData = {bush};
    const std::string item = GetParam().item;
    // Step runs the lambda at once, so the reference to the local is used while it still exists.
    // With 99 asked for, the step stays active after it starts, as the check below expects.
    TutorialData collect = Step("_U015", {"_U014"}, [&](WorldStateRequirement& o) { o.Item = {item, 99}; });
    Lay(Through(13), {"_U014"}, {collect});
    // "_U015" waits for "_U014", so it starts here, after the guidance is running, and the reset
    // is measured at that moment.
    ASSERT_TRUE(tutorial.ForceCompleteTutorial("_U014"));
    EXPECT_EQ(ActiveIDs(), std::vector<std::string>{"_U015"});
    EXPECT_EQ(zoomOuts, GetParam().closings);
    EXPECT_EQ(
        LogCount(Engine::LogLevel::Info, "Forced tutorial guidance closing radial menu and reseting camera."),
        GetParam().closings);
}

INSTANTIATE_TEST_SUITE_P(Items, ForcedGuidanceCollecting,
                         ::testing::Values(CollectRow{"AWantedIngredient", "_C005", 1},
                                           CollectRow{"AnIngredientNoGuestWants", "_C006", 0},
                                           CollectRow{"ACurrency", "_BC", 0}),
                         [](const auto& param) { return std::string(param.param.what); });

} // namespace
