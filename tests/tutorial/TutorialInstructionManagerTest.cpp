// The instruction of each active step over the real tutorial manager, with the menus and panels it
// watches as bare components: a menu is open while its object is active, a panel shows from its Show
// (no blocker). Every text announced and every tutorial-step analytics event is logged in order.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/content/LocalisationManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "interaction/panels/CleaningConfirmationPanel.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialInstructionManager.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/screens/CraftingInformationPanel.h"
#include "ui/screens/DeliveryInformationPanel.h"
#include "ui/screens/MarketingInformationPanel.h"

namespace {

using namespace Quillmere;
using Strings = std::vector<std::string>;

// Adds one seed, one item pool and one delivery to the base fixture's data, creates the menus and
// panels closed, and wires the instruction manager to them. A test calls SetStep for its steps,
// then Start, then changes what is open and raises a menu event; the manager's announcements land
// in `heard` and its analytics are counted by StepEvents. A menu's active state has to change
// before its event is raised, because the manager reads that state while it handles the event.
class InstructionsFixture : public TutorialTests::TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        // The two ingredients get different sources: harvesting _S001 yields _C002, while _C001
        // sits in pool _P001, which delivery _D001 draws on. The delivered and grown rows of the
        // index cases rely on this split.
        SeedData berries;
        berries.id = "_S001";
        berries.perHarvest = {{"_C002", 1}};
        master.seedData.push_back(berries);
        ItemPoolData pool;
        pool.id = "_P001";
        pool.items = {"_C001"};
        master.itemPoolData.push_back(pool);
        DeliveryData delivery;
        delivery.id = "_D001";
        delivery.items = {{"_P001", 1}};
        master.deliveryData.push_back(delivery);
        // The rows pushed above reach `data` here, before the pools and deliveries are initialised
        // from it. The deliveries come last because they are also given the pools.
        data.SetMasterData(master);
        pools.Initialize(data, player);
        deliveries.Initialize(data, pools, player, world, start);

        guestbook->GetSceneObject().SetActive(false); // closed
        settingsMenu = MakeMenu<SettingsMenu>("SettingsMenu");
        craftingMenu = MakeMenu<CraftingMenuRefactor>("CraftingMenu");
        deliveryMenu = MakeMenu<DeliveryMenuRefactor>("DeliveryMenu");
        advertisingMenu = MakeMenu<AdvertisingMenuRefactor>("AdvertisingMenu");
        placement = MakePanel<BirdPlacementPanel>("BirdPlacementPanel");
        deliveryPanel = MakePanel<DeliveryInformationPanel>("DeliveryInformationPanel");
        craftingPanel = MakePanel<CraftingInformationPanel>("CraftingInformationPanel");
        marketingPanel = MakePanel<MarketingInformationPanel>("MarketingInformationPanel");
        cleaningPanel = MakePanel<CleaningConfirmationPanel>("CleaningConfirmationPanel");

        // Dereferences the pointers filled above, so this call has to stay below the MakeMenu and
        // MakePanel lines.
        instructions.Initialize(tutorial, data, radialMenus, mainMenu, deliveries, plants, *placement,
                                *deliveryMenu, *deliveryPanel, *craftingMenu, *craftingPanel,
                                *reservationMenu, *advertisingMenu, *marketingPanel, furniture, *guestbook,
                                *cleaningPanel, *settingsMenu, start, analytics, localisation);
        // Subscribed before Start, so texts announced during the start are logged too. A text is
        // logged as the step id, a space and the text; an empty optional takes the text back and
        // is logged as "_U001 withdrawn".
        instructions.OnTutorialInstructionChanged.Subscribe(
            [this](const std::string& id, const std::optional<std::string>& text) {
                heard.push_back(id + (text ? " " + *text : " withdrawn"));
            });
    }

    // The object is switched off before the menu component is added, so a menu begins closed and
    // opening it is the test's own act.
    template <class M> static M* MakeMenu(const char* name) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<M>();
    }
    // The child at PanelPath and both rect transforms are in place before the panel component is
    // added, so the component can find them whenever it looks. With the blocker flag off, Show
    // runs without a blocker object.
    template <class P> static P* MakePanel(const char* name) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        Engine::RectTransform::Ensure(*object);
        Engine::RectTransform::Ensure(*Engine::SceneObject::Create(TransitionPanel::PanelPath, object));
        object->SetActive(false);
        P* panel = object->AddComponent<P>();
        panel->showBlocker = false;
        return panel;
    }
    static void Show(TransitionPanel& panel) { panel.Show(false); }
    // Changes only the active flag; a test that expects an announcement raises the menu's event
    // itself afterwards.
    static void Open(MenuBase& menu) { menu.GetSceneObject().SetActive(true); }

    // A step of `objective` whose dialogue holds `entries`, active from the start.
    void SetStep(const std::string& id, const Objective& objective, Strings entries) {
        AddDialogue(id, std::move(entries));
        steps.push_back(Step(id, {}, objective));
        steps.back().StartDialogID = "D" + id;
        // Hands over the accumulated list, so a second SetStep puts its step beside the first
        // instead of replacing it.
        SetSteps(steps);
    }
    void AddDialogue(const std::string& id, Strings entries) {
        DialogData dialog;
        // SetStep writes the same "D" + id into StartDialogID, so step _U001 is tied to dialogue
        // D_U001. Changing the prefix in one place alone would break the link.
        dialog.id = "D" + id;
        dialog.Instructions = std::move(entries);
        master.dialogData.push_back(dialog);
    }
    // The steps become active before the instruction manager starts, so its start has to announce
    // steps that are active already; it cannot wait to hear of their activation.
    void Start() {
        StartTutorial();
        routines->StartRoutine(instructions.DoPrioritizedStart());
    }
    // Even without texts the result contains the id, so Text("_L1") and Text("_L2") differ and a
    // wrongly chosen entry fails the comparison.
    std::string Text(const std::string& key) const { return localisation.GetStringByID(key); }
    // A running total over the whole log, not the number since the last call, so a test compares
    // values such as 2, 3 and 5 as it goes on.
    std::size_t StepEvents() const {
        std::size_t count = 0;
        for (const auto& event : analyticsService.LoggedEvents())
            if (event.name.find("TutorialStep") != std::string::npos) ++count;
        return count;
    }

    std::vector<TutorialData> steps;
    Strings heard;
    ItemPoolManager pools;
    LocalisationManager localisation; // no texts: each id reads "KEY NOT FOUND: <id>"
    RadialMenuManager radialMenus;    // no menu opens here
    SettingsMenu* settingsMenu = nullptr;
    CraftingMenuRefactor* craftingMenu = nullptr;
    DeliveryMenuRefactor* deliveryMenu = nullptr;
    AdvertisingMenuRefactor* advertisingMenu = nullptr;
    BirdPlacementPanel* placement = nullptr;
    DeliveryInformationPanel* deliveryPanel = nullptr;
    CraftingInformationPanel* craftingPanel = nullptr;
    MarketingInformationPanel* marketingPanel = nullptr;
    CleaningConfirmationPanel* cleaningPanel = nullptr;
    // Declared last and so destroyed first, while the pools, localisation and radial menus above
    // it still exist.
    TutorialInstructionManager instructions;
};

// Declared ahead because IndexCase holds functions that take this class by reference, while the
// class needs IndexCase as its parameter type.
class InstructionIndexTest;

// One objective row in one state of the interface, with the entry it must choose.
struct IndexCase {
    const char* name;
    // Receives the requirement by reference and sets fields on it, so a row names just the fields
    // it cares about.
    std::function<void(WorldStateRequirement&)> objective;
    std::function<void(InstructionIndexTest&)> state; // none: nothing open
    // Zero-based place among the entries _L0 to _L4 that the test gives its step.
    int index;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IndexCase. A failing row then prints its name instead of raw bytes.
void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

class InstructionIndexTest : public InstructionsFixture, public ::testing::WithParamInterface<IndexCase> {
public:
    // Static because ValuesIn needs the rows before a fixture object exists, and a member so that
    // the lambdas inside may touch the fixture's protected menus and panels.
    static std::vector<IndexCase> Cases();
};

std::vector<IndexCase> InstructionIndexTest::Cases() {
    using F = InstructionIndexTest;
    using R = WorldStateRequirement;
    // _F001 is treated as a nest and _F101 as an amenity. Both use the same Item field, so the id
    // alone separates the two kinds of guidance.
    const auto nest = [](R& r) { r.Item = {"_F001", 1}; };
    const auto amenity = [](R& r) { r.Item = {"_F101", 1}; };
    const auto delivered = [](R& r) { r.Item = {"_C001", 1}; };
    const auto grown = [](R& r) { r.Item = {"_C002", 1}; };
    const auto gacha = [](R& r) { r.GachaPurchased = {"_D001", 1}; };
    const auto advert = [](R& r) { r.Advertising = "_A001"; };
    const auto guestbookClosed = [](R& r) { r.ClosedGuestBook = true; };
    const auto cleaned = [](R& r) { r.NestCleaned = "_F001"; };
    const auto arMode = [](R& r) { r.ARMode = true; };
    const auto crafting = [](F& t) { Open(*t.craftingMenu); };
    // One waiting harvest is what lifts the grown ingredient from entry 0 to entry 1; the row that
    // plants the same seed without setting it stays at 0.
    const auto harvestReady = [](F& t) { t.AddPlantFor("_S001").Instance->NumHarvestsWaiting = 1; };
    // Opens six menus and the cleaning panel for the rows that must stay at 0 whatever is on
    // screen. A stray match with one of these would give a higher index.
    const auto everything = [](F& t) {
        // The list type is spelled out because the pointers have different menu types, from which
        // no common element type could be deduced.
        for (MenuBase* menu :
             std::initializer_list<MenuBase*>{t.craftingMenu, t.deliveryMenu, t.advertisingMenu,
                                              t.reservationMenu, t.guestbook, t.settingsMenu})
            Open(*menu);
        Show(*t.cleaningPanel);
    };
    return {
        {"NestNothingOpen", nest, {}, 0},
        {"NestOnTheNestTab", nest, crafting, 2},
        {"NestInTheCraftingPanel", nest,
         [](F& t) {
             Open(*t.craftingMenu);
             // The panel counts only when it shows the wanted item: _F001 here gives 3, while
             // _F101 in the next row falls back to 2, the index of the open menu alone.
             t.craftingPanel->ItemID = "_F001";
             Show(*t.craftingPanel);
         },
         3},
        {"NestWhileThePanelShowsAnother", nest,
         [](F& t) {
             Open(*t.craftingMenu);
             t.craftingPanel->ItemID = "_F101";
             Show(*t.craftingPanel);
         },
         2},
        {"AmenityOnTheNestTab", amenity, crafting, 1},
        {"DeliveredIngredientWithTheShopOpenButNotActive", delivered, [](F& t) { Open(*t.deliveryMenu); }, 0},
        {"GrownIngredientWithAHarvestReady", grown, harvestReady, 1},
        {"GrownIngredientWithNoHarvestReady", grown, [](F& t) { t.AddPlantFor("_S001"); }, 0},
        {"SeedIsNeverGuided",
         [](R& r) {
             r.Item = {"_S001", 1};
         },
         everything, 0},
        {"GachaInTheShop", gacha, [](F& t) { Open(*t.deliveryMenu); }, 1},
        {"GachaInItsPanel", gacha,
         [](F& t) {
             Open(*t.deliveryMenu);
             // The open shop alone gives 1, and the panel showing the wanted delivery raises that
             // to 2.
             t.deliveryPanel->DeliveryID = "_D001";
             Show(*t.deliveryPanel);
         },
         2},
        {"GachaPanelOfAnotherDelivery", gacha,
         [](F& t) {
             // The shop stays closed here, so a panel showing _D002 while _D001 is wanted leaves
             // nothing to count and the index is 0.
             t.deliveryPanel->DeliveryID = "_D002";
             Show(*t.deliveryPanel);
         },
         0},
        {"AdvertisingInTheReservations", advert, [](F& t) { Open(*t.reservationMenu); }, 2},
        {"AdvertisingInTheCampaigns", advert,
         [](F& t) {
             // Reservations alone give 2. With the campaigns open as well the later stage wins and
             // gives 3, so the deeper menu has to be tested before the outer one.
             Open(*t.reservationMenu);
             Open(*t.advertisingMenu);
         },
         3},
        {"AdvertisingPanelOfNoCampaign", advert, [](F& t) { Show(*t.marketingPanel); }, 0},
        {"GuestbookOpen", guestbookClosed, [](F& t) { Open(*t.guestbook); }, 2},
        {"CleaningPanelShowing", cleaned, [](F& t) { Show(*t.cleaningPanel); }, 2},
        {"SettingsOpen", arMode, [](F& t) { Open(*t.settingsMenu); }, 1},
        {"TheFirstFieldSetDecides",
         [](R& r) {
             // The open guestbook would give 2 for ClosedGuestBook alone. Item is set too and
             // decides first, and with the crafting menu closed it gives 0.
             r.Item = {"_F001", 1};
             r.ClosedGuestBook = true;
         },
         [](F& t) { Open(*t.guestbook); }, 0},
        {"AnAmenityVisitIsNeverGuided", [](R& r) { r.BirdVisitedAmenity = "_F101"; }, everything, 0},
    };
}

TEST_P(InstructionIndexTest, ChoosesTheEntryOfTheStageReached) {
    // Five entries, though the highest index expected is 3, so the clamp to the entry count cannot
    // hide an index that is too large.
    SetStep("_U001", GetParam().objective, {"_L0", "_L1", "_L2", "_L3", "_L4"});
    Start();
    // The row's state comes after the start and no event is raised, so both getters below must
    // work from the live interface. Calling an empty std::function would throw, hence the check.
    if (GetParam().state) GetParam().state(*this);
    const TutorialData& step = *tutorial.GetActiveTutorialByID("_U001");
    EXPECT_EQ(instructions.GetTutorialInstructionIndex(step), GetParam().index);
    EXPECT_EQ(instructions.GetCurrentInstructionForTutorial(step),
              Text("_L" + std::to_string(GetParam().index)));
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, InstructionIndexTest, ::testing::ValuesIn(InstructionIndexTest::Cases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(InstructionsFixture, TheIndexIsClampedToTheCountedEntriesAndTheListReadInItsOrder) {
    // Three entries, the last empty: the guestbook's stage 2 falls back to entry 1.
    SetStep("_U001", [](WorldStateRequirement& r) { r.ClosedGuestBook = true; }, {"_L0", "_L1", ""});
    // An empty entry in the middle still counts as a place: two counted entries bound the index to 1.
    SetStep("_U002", [](WorldStateRequirement& r) { r.NestCleaned = "_F001"; }, {"_L0", "", "_L2"});
    Start();
    Open(*guestbook);
    Show(*cleaningPanel);
    // This getter returns the entry's id, not its localised text. Index 2 is cut to 1 because two
    // entries are filled.
    EXPECT_EQ(instructions.GetInstructionFromTutorialData(*tutorial.GetActiveTutorialByID("_U001"), 2),
              "_L1");
    // Index 2 becomes 1, and place 1 of the unfiltered list is the empty entry. _L2 is not moved
    // up to fill the gap.
    EXPECT_EQ(instructions.GetInstructionFromTutorialData(*tutorial.GetActiveTutorialByID("_U002"), 2), "");
    EXPECT_EQ(instructions.GetInstructionFromTutorialData(*tutorial.GetActiveTutorialByID("_U002"), 0),
              "_L0");
}

TEST_F(InstructionsFixture, EachNewTextIsAnnouncedOnceWithItsAnalyticsAndAnUnchangedOneNotAtAll) {
    SetStep("_U001", [](WorldStateRequirement& r) { r.ARMode = true; }, {"_AR0", "_AR1"});
    SetStep("_U002", [](WorldStateRequirement& r) { r.ClosedGuestBook = true; }, {"_GB0", "_GB1", "_GB2"});
    Start();
    EXPECT_EQ(heard, (Strings{"_U001 " + Text("_AR0"), "_U002 " + Text("_GB0")})) << "announced at start";
    EXPECT_EQ(StepEvents(), 2u);

    // The guestbook opening changes only the second step's text.
    Open(*guestbook);
    // Each step is evaluated again, but only a text that differs from the last one announced goes
    // out: _U002 moves from entry 0 to 2 while _U001 stays at 0.
    guestbook->OnOpened().Raise(*guestbook);
    EXPECT_EQ(heard.back(), "_U002 " + Text("_GB2"));
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(StepEvents(), 3u);

    // Settings open and closed again: the first step's text goes to entry 1 and back.
    Open(*settingsMenu);
    settingsMenu->OnOpening().Raise(*settingsMenu);
    // Switched off before OnClosing is raised; otherwise the handler would still find the settings
    // open and keep entry 1.
    settingsMenu->GetSceneObject().SetActive(false);
    settingsMenu->OnClosing().Raise(*settingsMenu);
    EXPECT_EQ(heard, (Strings{"_U001 " + Text("_AR0"), "_U002 " + Text("_GB0"), "_U002 " + Text("_GB2"),
                              "_U001 " + Text("_AR1"), "_U001 " + Text("_AR0")}));
    // Three events before this block plus one for each of the two changes. Going back to an
    // earlier text counts as a new announcement.
    EXPECT_EQ(StepEvents(), 5u);

    // A menu that changes neither text raises nothing and sends nothing.
    Open(*craftingMenu);
    craftingMenu->OnOpened().Raise(*craftingMenu);
    craftingMenu->GetSceneObject().SetActive(false);
    craftingMenu->OnClosed().Raise(*craftingMenu);
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_EQ(StepEvents(), 5u);
}

TEST_F(InstructionsFixture, AnEmptyTextIsNotAnnouncedAndTheTextBeforeItStays) {
    // Two of the four entries are filled, so stage 2 is cut to place 1, which is empty as well.
    // The result is blank with or without the clamp.
    SetStep("_U001", [](WorldStateRequirement& r) { r.ClosedGuestBook = true; }, {"_GB0", "", "", "_GB3"});
    Start();
    ASSERT_EQ(heard, Strings{"_U001 " + Text("_GB0")});
    Open(*guestbook);
    guestbook->OnOpened().Raise(*guestbook); // stage 2 is an empty entry
    EXPECT_EQ(heard, Strings{"_U001 " + Text("_GB0")});
    EXPECT_EQ(StepEvents(), 1u);
}

TEST_F(InstructionsFixture, ACompletionWithdrawsTheStepsTextOnceAndAStepWithoutTextRaisesNothing) {
    SetStep("_U001", [](WorldStateRequirement& r) { r.ClosedGuestBook = true; }, {"_GB0"});
    SetStep("_U002", [](WorldStateRequirement& r) { r.ARMode = true; }, {""});
    Start();
    ASSERT_EQ(heard, Strings{"_U001 " + Text("_GB0")}) << "the empty dialogue announces nothing";

    // Forcing succeeds only on an active step, so these assertions make sure that a real
    // completion lies behind the log below. _U002 never had a text announced and so has none to
    // withdraw.
    ASSERT_TRUE(tutorial.ForceCompleteTutorial("_U001"));
    ASSERT_TRUE(tutorial.ForceCompleteTutorial("_U002"));
    EXPECT_EQ(heard, (Strings{"_U001 " + Text("_GB0"), "_U001 withdrawn"}));
    // The text of _U001 is already gone, so hiding it again must not raise a second withdrawal.
    instructions.HideInstruction(steps[0]);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(InstructionsFixture, SwitchingOffAndOnTwiceKeepsOneSetOfHandlers) {
    SetStep("_U001", [](WorldStateRequirement& r) { r.ClosedGuestBook = true; }, {"_GB0", "_GB1", "_GB2"});
    // Taken before the start because the event may already have handlers of the fixture's; the
    // checks below compare against this number, not against zero.
    const std::size_t before = tutorial.OnTutorialActivated.Count();
    Start();
    const std::size_t on = tutorial.OnTutorialActivated.Count();
    ASSERT_EQ(on, before + 1);

    // As a level-up popup does while it covers the screen: off, on, and on again.
    instructions.EnableInstructions(false);
    EXPECT_EQ(heard, (Strings{"_U001 " + Text("_GB0"), "_U001 withdrawn"}));
    EXPECT_EQ(tutorial.OnTutorialActivated.Count(), before);
    instructions.EnableInstructions(false);
    EXPECT_EQ(heard.size(), 2u) << "off while off does nothing";

    // Off, nothing is followed.
    Open(*guestbook);
    guestbook->OnOpened().Raise(*guestbook);
    EXPECT_EQ(heard.size(), 2u);

    // The second call must find the handlers in place and add none; a doubled subscription would
    // show in the two counts below.
    instructions.EnableInstructions(true);
    instructions.EnableInstructions(true);
    EXPECT_EQ(tutorial.OnTutorialActivated.Count(), on);
    EXPECT_EQ(guestbook->OnOpened().Count(), 1u);
    EXPECT_EQ(heard.back(), "_U001 " + Text("_GB2")) << "switching on announces the current stage";
    EXPECT_EQ(heard.size(), 3u);

    guestbook->GetSceneObject().SetActive(false);
    // The guestbook was closed without an event of its own, and the crafting menu's event carries
    // the change. The handler looks at the active steps again whichever watched menu raised it.
    craftingMenu->OnClosed().Raise(*craftingMenu);
    EXPECT_EQ(heard, (Strings{"_U001 " + Text("_GB0"), "_U001 withdrawn", "_U001 " + Text("_GB2"),
                              "_U001 " + Text("_GB0")}))
        << "followed once";
    // Four log entries but three events: a withdrawal is announced to listeners without sending
    // analytics.
    EXPECT_EQ(StepEvents(), 3u);
}

} // namespace
