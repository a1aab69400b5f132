// The radial menus of guests, plants, slots and nests in the running game from the demo world, through
// the main scene and the templates, with the clock driven by hand: which buttons each menu offers
// under the tutorial gates, what their taps do, and the refusals that keep the tree and the inventory
// sound (a piece in use, an item no longer held, a tap on another slot meanwhile, an unpaid unlock).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "interaction/panels/CleaningConfirmationPanel.h"
#include "interaction/radial/RadialButton.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/GenericPopup.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/PopUpManager.h"
#include "ui/menus/CashShopMenu.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/screens/SkipPanel.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/AmenityEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/PlantEntityManager.h"
#include "world/managers/TreeSlotManager.h"

namespace {

using namespace Quillmere;

// Opens the radial menus of guests, plants, slots and nests through the menu manager of a running
// game and checks what becomes of the tree and the inventory. A test loads the demo world, sets
// gates, holdings or a guest's record by hand, then has a menu built. The fixture reads the top
// menu's ID and button names, raises a button's click event and runs two more frames, after which
// slots, item counts and the next top menu are compared. Since the helpers look at the top menu, a
// test closes its menus between cases.
constexpr float kFrame = 1.0f / 60.0f;

// Shared helpers that act on the managers of the main scene. They hold no state of their own:
// menus, slots and items are looked up at the call, so a result is as fresh as the last frame run.
class RadialBuildersInTheGame : public AppTests::GameFixture {
protected:
    // The base set-up comes first because loading the demo world needs the fixture's game. A
    // failed load ends the set-up here, before the 30 frames, half a second of game time, in which
    // the loaded world comes to rest.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
        RunFrames(30);
    }
    // The step is fixed, so a number of frames stands for the same game time on a slow and a fast
    // machine: 30 frames are 0.5 seconds.
    static void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            Engine::FrameLoop::RunFrame(kFrame);
    }
    RadialMenuManager& Menus() { return Main<RadialMenuManager>(); }
    PlayerManager& Player() { return Main<PlayerManager>(); }
    // The result is dereferenced unchecked, so the ID has to be one of the demo world's slots.
    TreeSlotEntity& Slot(const std::string& id) { return *Main<TreeSlotManager>().GetTreeSlotEntityByID(id); }
    // The names of the real buttons of the top menu, in dial order.
    std::vector<std::string> Buttons() {
        // With no menu open the list is empty, as it is for a menu without real buttons; TopID
        // tells the two apart.
        std::vector<std::string> names;
        if (RadialMenu* menu = Menus().CurrentMenu())
            for (RadialButton* button : menu->GetActiveRadialButtons())
                names.push_back(button->GetSceneObject().GetName());
        return names;
    }
    // The stand-by text lets a comparison with an ID fail with a readable message when no menu is
    // open, where reading the ID would follow a null pointer.
    std::string TopID() { return Menus().CurrentMenu() ? Menus().CurrentMenu()->ID : "<none>"; }
    RadialButton& Button(const std::string& name) {
        // The button must be on the top menu, since a menu lower in the stack is not searched. A
        // wrong name is reported with the top menu's ID before the pointer is followed.
        RadialButton* button = Menus().CurrentMenu() ? Menus().CurrentMenu()->GetButtonByName(name) : nullptr;
        EXPECT_NE(button, nullptr) << name << " on " << TopID();
        return *button;
    }
    // A tap on the button as its click handler gets it.
    void Tap(const std::string& name) {
        // Raising the event goes past pointer input, so the button need not be turned to the top
        // of the dial first.
        Button(name).GetSceneObject().GetComponent<Engine::Button>()->OnClick.Raise();
        RunFrames(2);
    }
    std::string NameOf(const std::string& itemID) {
        // Item buttons are named by the item's name, not its ID, so tests look them up through
        // here; an item without a name falls back to its ID.
        return Main<DataManager>().GetNameOfItem(itemID).value_or(itemID);
    }
    void SetHeld(const std::string& id, int quantity) {
        // Taking away the whole holding first makes the result exact whatever the demo world gave:
        // with 5 held, a call for 3 removes 5 and adds 3. A quantity of zero stops after the
        // removal.
        Player().RemoveItem(id, Player().GetItemQuant(id));
        if (quantity > 0) Player().AddItem(id, quantity);
    }
    // A fresh "_B002" guest checked in to the nest of "_T007", on its first cooldown.
    BirdEntity& Guest() {
        // The nest must already be in the slot, because the bird is created into it by reference.
        FurnitureEntity* nest = Slot("_T007").GetFurniture();
        auto record = std::make_shared<BirdInstance>();
        // The instance ID is fixed, so a test calls this once; a second call would put two guests
        // with the same ID in the world.
        record->InstanceID = "guest-under-test";
        record->DataID = "_B002";
        BirdEntity* bird = Main<BirdEntityManager>().CreateBirdInWorldFromInstance(record, *nest);
        RunFrames(2);
        return *bird;
    }
    // Sets the guest on `step` with its cooldown over.
    static void DueAt(BirdEntity& bird, int step) {
        // Both values go straight into the record, so the guest reaches the step without a
        // harvest, a payment or a wait.
        bird.Instance->HappinessStep = step;
        bird.Instance->IsOnCooldown = false;
    }
    // Gives the first piece of that kind in the manager's order, or null when there is none. With
    // two of a kind the later one is not seen.
    FurnitureEntity* FurnitureOf(const std::string& dataID) {
        for (FurnitureEntity* piece : Main<FurnitureEntityManager>().GetFurniture())
            if (piece->DataID() == dataID) return piece;
        return nullptr;
    }
};

TEST_F(RadialBuildersInTheGame, TheTutorialGatesOpenAtStartForTheStepsAlreadyDone) {
    // The flags are read anew at each call, so the same lambda serves before and after the second
    // start.
    const auto gates = [&] {
        return std::vector<bool>{Menus().EntitiesHurryable, Menus().AmenitiesAvailable,
                                 Menus().VideoWatchingAvailable, Menus().RemoveNestAvailable};
    };
    EXPECT_EQ(gates(), (std::vector<bool>{true, true, true, true})) << "the demo world has done them all";
    // The demo world's load may already be in the log, so the wait below is for one message more
    // than the count so far; waiting for a fixed first message could end at once.
    const int loads = CountInfo("GameLoaded");
    StartGame(); // a new player
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(loads + 1); }));
    RunFrames(30);
    // A player with no tutorial steps behind them starts with the four gates shut, which also
    // shows that the demo world's open ones are not carried over.
    EXPECT_EQ(gates(), (std::vector<bool>{false, false, false, false}));
}

// The guests' menus.

TEST_F(RadialBuildersInTheGame, TheHurryGateDecidesTheHurryButtonsOfGuestsAndPlants) {
    // A guest just checked in is on its cooldown, the state the hurry menu is for.
    BirdEntity& bird = Guest();
    for (const bool hurryable : {true, false}) {
        SCOPED_TRACE(hurryable);
        // The gate is set before the menu is built, so the buttons can follow it.
        Menus().EntitiesHurryable = hurryable;
        Menus().CreateHurryRadialMenu(bird);
        EXPECT_EQ(TopID(), "BirdHurry");
        EXPECT_EQ(Buttons(), hurryable ? (std::vector<std::string>{"BIRDINFO", "HURRY", "CAMERA"})
                                       : (std::vector<std::string>{"BIRDINFO", "CAMERA"}));
        EXPECT_EQ(Menus().TargetBird(), &bird);
        // Without closing here, the second round could read the first round's menu.
        Menus().CloseAllMenus();
    }
    TreeSlotEntity& bed = Slot("_T001");
    Main<PlantEntityManager>().CreatePlantInWorldFromSeedID("_S001", bed);
    ASSERT_NE(bed.GetPlant(), nullptr);
    Menus().EntitiesHurryable = false;
    Menus().CreateHurryRadialMenu(*bed.GetPlant());
    // A guest's menu keeps its info and camera buttons without the gate, but HURRY is the plant's
    // sole button, so no menu is opened at all.
    EXPECT_EQ(Menus().CurrentMenu(), nullptr) << "a growing plant opens nothing without the gate";
    Menus().EntitiesHurryable = true;
    Menus().CreateHurryRadialMenu(*bed.GetPlant());
    EXPECT_EQ(TopID(), "PlantHurry");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"HURRY"}));
}

// Opens the menu of a step that wants three of an item while one is held, and taps the item: being
// short must lead to an offer, not to a partial payment.
TEST_F(RadialBuildersInTheGame, AnIngredientShowsHeldOverWantedAndItsTapOffersTheSkipWhenShort) {
    BirdEntity& bird = Guest();
    DueAt(bird, 2);
    // The button's text is built from this holding and the wanted quantity, 1 and 3, giving "1/3".
    SetHeld("_C002", 1);
    Menus().CreateBirdHappinessMenu(bird, {"_C002", 3});
    ASSERT_EQ(TopID(), "Happiness");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{NameOf("_C002"), "BIRDINFO"}));
    EXPECT_EQ(Button(NameOf("_C002")).MainImageText()->GetText(), "1/3");
    Tap(NameOf("_C002"));
    // The panel is waited for, since it may take more frames than the two that Tap runs.
    EXPECT_TRUE(RunUntil([&] { return Main<SkipPanel>().Showing(); })) << "the skip panel";
    EXPECT_EQ(TopID(), "Happiness") << "the menu stays behind it";
    // The one item held is still there, so the shortage is found before anything is removed.
    EXPECT_EQ(Player().GetItemQuant("_C002"), 1) << "nothing taken";
}

// Builds the same step's menu under both states of the gate. The info button stays in both, so the
// guest's menu opens even when the amenity cannot be offered.
TEST_F(RadialBuildersInTheGame, AnAmenityWantedHasAnItemButtonOnlyWhileAmenitiesAreAvailable) {
    BirdEntity& bird = Guest();
    DueAt(bird, 3);
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available);
        Menus().AmenitiesAvailable = available;
        Menus().CreateBirdHappinessMenu(bird, {"_F007", 1});
        if (available) {
            EXPECT_EQ(Buttons(), (std::vector<std::string>{NameOf("_F007"), "BIRDINFO"}));
            // An amenity is visited, not used up, so its button has no held-over-wanted text like
            // an ingredient's.
            EXPECT_EQ(Button(NameOf("_F007")).MainImageText()->GetText(), "");
        } else {
            EXPECT_EQ(Buttons(), (std::vector<std::string>{"BIRDINFO"}));
        }
        Menus().CloseAllMenus();
    }
}

// Runs a small table of steps and activities through one guest. At step 1 the middle button
// follows the activity, while at step 4, the last, CHECKOUT takes its place for Sleep and Wake
// alike.
TEST_F(RadialBuildersInTheGame, TheStepButtonFollowsTheActivityAndTheLastStepChecksOut) {
    BirdEntity& bird = Guest();
    struct Case {
        int step;
        BirdActivity activity;
        const char* button;
    };
    for (const Case& c :
         {Case{1, BirdActivity::Sleep, "SLEEP"}, Case{1, BirdActivity::Wake, "WAKE"},
          Case{4, BirdActivity::Wake, "CHECKOUT"}, Case{4, BirdActivity::Sleep, "CHECKOUT"}}) {
        SCOPED_TRACE(c.button);
        DueAt(bird, c.step);
        // The activity is written over the guest's own data, so the case does not hang on what
        // "_B002" does at that step. The step is the index, so the list must reach to index 4.
        bird.Data.activities[static_cast<std::size_t>(c.step)] = c.activity;
        Menus().CreateBirdSleepMenu(bird, &Slot("_T007"));
        EXPECT_EQ(Buttons(), (std::vector<std::string>{"BIRDINFO", c.button, "CAMERA"}));
        Menus().CloseAllMenus();
    }
}

// Moves the clock in two jumps, one to just before the cooldown's end and one past it, and checks
// that the open menu keeps up without being reopened by hand.
TEST_F(RadialBuildersInTheGame, TheHurryPriceFallsAndTheMenuTurnsIntoTheNextStepsWhenTheCooldownEnds) {
    Menus().EntitiesHurryable = true;
    BirdEntity& bird = Guest();
    Menus().CreateHurryRadialMenu(bird);
    RunFrames(40);
    ASSERT_EQ(TopID(), "BirdHurry");
    // The button is looked up at each call, so the text comes from the menu that is on top at that
    // moment.
    const auto price = [&] { return Button("HURRY").QuantityText()->GetText(); };
    const std::string before = price();
    EXPECT_EQ(before, "<sprite index=1>" + std::to_string(bird.HurryCost().quant));
    // Leaves 20 on the cooldown: with 600 remaining the clock would move on by 580. So little left
    // costs the lowest price seen here, 1.
    Engine::UtcClock::Set(Engine::UtcClock::Now() + bird.CooldownRemaining() - 20);
    RunFrames(2);
    EXPECT_EQ(price(), "<sprite index=1>1");
    EXPECT_NE(price(), before);
    // One more than the 20 left, so the cooldown is surely over.
    Engine::UtcClock::Set(Engine::UtcClock::Now() + 21);
    ASSERT_TRUE(RunUntil([&] { return TopID() != "BirdHurry"; }));
    // The menu that follows depends on the new step: one that needs items gets the ingredient
    // menu, another the sleep menu.
    EXPECT_EQ(TopID(), bird.DoesHappinessStepInvolveItems(bird.HappinessStep()) ? "Happiness" : "Sleep");
    // The hurry menu is replaced, not covered; a count of 2 would mean it was still underneath.
    EXPECT_EQ(Menus().MenuCount(), 1u);
}

// Hurries the same guest twice, first with exactly the price in hand and then with nothing, so the
// second tap meets the shortage without more setting up.
TEST_F(RadialBuildersInTheGame, HurryingPaysAndShortOfTheCurrencyThePopupLeadsToTheCashShop) {
    Menus().EntitiesHurryable = true;
    BirdEntity& bird = Guest();
    Menus().CreateHurryRadialMenu(bird);
    const int cost = bird.HurryCost().quant;
    SetHeld("_HC", cost);
    Tap("HURRY");
    EXPECT_EQ(Player().GetItemQuant("_HC"), 0);
    EXPECT_FALSE(bird.IsOnCooldown());
    EXPECT_EQ(TopID(), "Sleep") << "the next step's menu";

    Menus().CloseAllMenus();
    // The flag and the time are set together, so the cooldown runs from now and not from the
    // guest's earlier time.
    bird.Instance->IsOnCooldown = true;
    bird.Instance->LastHarvestTime = Engine::UtcClock::Now();
    Menus().CreateHurryRadialMenu(bird);
    Tap("HURRY");
    EXPECT_TRUE(bird.IsOnCooldown()) << "nothing paid";
    EXPECT_EQ(TopID(), "BirdHurry") << "the menus stay behind the popup";
    auto* popup = Engine::SceneRegistry::Instance().FindFirstComponent<GenericPopup>();
    // Stops the test here when no popup is found, as the lines below follow the pointer.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Title(), Main<LocalisationManager>().GetStringByID("MOBUCKSTITLE"));
    EXPECT_EQ(popup->Description(), Main<LocalisationManager>().GetStringByID("MOBUCKSDESC"));
    popup->AcceptTapped();
    RunFrames(2);
    // Accepting clears the radial menus before the shop takes the screen; refusing to pay had left
    // them open.
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
    EXPECT_EQ(Main<MainMenu>().ActiveMenu(), &Main<CashShopMenu>());
}

// The slots' menus.

TEST_F(RadialBuildersInTheGame, APlantBedListsTheSeedsHeldInIdOrderOrOpensTheDeliveryShop) {
    TreeSlotEntity& bed = Slot("_T001");
    // With this seed gone none is held, so there is nothing for a plant menu to list.
    SetHeld("_S001", 0);
    Menus().CreatePlantRadialMenu(bed);
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
    EXPECT_EQ(Main<MainMenu>().ActiveMenu(), &Main<DeliveryMenuRefactor>());
    // Puts the shop away, so the second half starts with no main menu active.
    Main<MainMenu>().ChangeActiveMenu(Menu::None);
    // "_S003" is given before "_S001", so the order checked below comes from the IDs and not from
    // the order of getting them.
    SetHeld("_S003", 2);
    SetHeld("_S001", 3);
    Menus().CreatePlantRadialMenu(bed);
    ASSERT_EQ(TopID(), "Plant");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{NameOf("_S001"), NameOf("_S003")}));
    EXPECT_EQ(Button(NameOf("_S001")).MainImageText()->GetText(), "3");
    EXPECT_EQ(Button(NameOf("_S003")).MainImageText()->GetText(), "2");
    Tap(NameOf("_S003"));
    ASSERT_NE(bed.GetPlant(), nullptr);
    EXPECT_EQ(bed.GetPlant()->DataID(), "_S003");
    // Planting took one seed of the two, and the menu closed because the bed is no longer empty.
    EXPECT_EQ(Player().GetItemQuant("_S003"), 1);
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
}

// Takes away the furniture held, then empties a nest slot and opens an amenity slot. With nothing
// to place, both lead to the crafting menu, at the view for the kind of slot.
TEST_F(RadialBuildersInTheGame, AnEmptySlotWithNothingToPlaceOpensTheCraftingViewOfItsKind) {
    for (const std::string& id : Player().GetFurnitureItemsInInventory())
        SetHeld(id, 0);
    Menus().RemoveNestAvailable = true;
    Menus().HandleOnRemoveNest(Slot("_T008"));
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
    EXPECT_TRUE(Main<CraftingMenuRefactor>().IsOpen());
    EXPECT_EQ(Main<CraftingMenuRefactor>().ViewIndex(), 0) << "nests";
    // Closed in between, so the amenity slot has to open the crafting menu itself.
    Main<CraftingMenuRefactor>().CloseMenu();
    Menus().CreateAmenityRadialMenu(Slot("_T011"));
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
    EXPECT_EQ(Main<MainMenu>().ActiveMenu(), &Main<CraftingMenuRefactor>());
    EXPECT_EQ(Main<CraftingMenuRefactor>().ViewIndex(), 1) << "amenities";
}

// Places an amenity and takes it back, following the count from 1 to 0 and to 1 again, then
// removes a nest, whose count must not rise.
TEST_F(RadialBuildersInTheGame, AnAmenityTakenBackReturnsToTheInventoryAndARemovedNestDoesNot) {
    TreeSlotEntity& amenitySlot = Slot("_T011");
    amenitySlot.Unlock();
    SetHeld("_F008", 1);
    Menus().CreateAmenityRadialMenu(amenitySlot);
    ASSERT_EQ(Buttons(), (std::vector<std::string>{NameOf("_F008")}));
    Tap(NameOf("_F008"));
    ASSERT_NE(amenitySlot.GetFurniture(), nullptr);
    EXPECT_EQ(Player().GetItemQuant("_F008"), 0);
    EXPECT_EQ(TopID(), "Amenity") << "reopened on the new piece";
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"REMOVEAMENITY"}));
    Tap("REMOVEAMENITY");
    EXPECT_EQ(amenitySlot.GetFurniture(), nullptr);
    EXPECT_EQ(Player().GetItemQuant("_F008"), 1);

    Menus().CloseAllMenus();
    // The count is noted beforehand and compared later, so the check holds for whatever number the
    // demo world starts with.
    const int held = Player().GetItemQuant("_F002");
    Menus().RemoveNestAvailable = true;
    Menus().HandleOnRemoveNest(Slot("_T008"));
    EXPECT_EQ(Slot("_T008").GetFurniture(), nullptr);
    EXPECT_EQ(Player().GetItemQuant("_F002"), held);
}

// Crosses two nests, one with charges and one without, with both states of the gate. Charges
// decide between BIRDS and CLEANNEST; the gate adds NESTS.
TEST_F(RadialBuildersInTheGame, TheNestMenuOffersBirdsNestsOrCleaningByChargesAndTheGate) {
    FurnitureEntity& fresh = *Slot("_T007").GetFurniture();
    FurnitureEntity& spent = *Slot("_T008").GetFurniture();
    struct Case {
        FurnitureEntity* nest;
        bool removable;
        std::vector<std::string> buttons;
    };
    // NESTS has no fixed end of the dial: it follows BIRDS on the charged nest but comes before
    // CLEANNEST on the spent one.
    for (const Case& c : {Case{&fresh, false, {"BIRDS"}}, Case{&fresh, true, {"BIRDS", "NESTS"}},
                          Case{&spent, false, {"CLEANNEST"}}, Case{&spent, true, {"NESTS", "CLEANNEST"}}}) {
        SCOPED_TRACE(c.nest->DataID() + (c.removable ? " removable" : ""));
        Menus().RemoveNestAvailable = c.removable;
        Menus().CreateOrSkipBirdAndFurnitureSelectionMenu(*c.nest);
        EXPECT_EQ(TopID(), "BirdAndFurniture");
        EXPECT_EQ(Buttons(), c.buttons);
        Menus().CloseAllMenus();
    }
}

TEST_F(RadialBuildersInTheGame, CleaningRebuildsTheNestMenuWithBirdsOnceThePanelHides) {
    FurnitureEntity& spent = *Slot("_T008").GetFurniture();
    // The gate is shut so that the menu has one button, and its change from CLEANNEST to BIRDS
    // shows the charges alone.
    Menus().RemoveNestAvailable = false;
    Menus().CreateOrSkipBirdAndFurnitureSelectionMenu(spent);
    ASSERT_EQ(Buttons(), (std::vector<std::string>{"CLEANNEST"}));
    Tap("CLEANNEST");
    auto& panel = Main<CleaningConfirmationPanel>();
    ASSERT_TRUE(panel.Showing());
    EXPECT_EQ(panel.Nest(), &spent);
    // The cleaning items are given with the panel already up, so the tap goes by what is held at
    // that moment.
    SetHeld("_C010", 1);
    SetHeld("_C008", 3);
    panel.CleanButtonTapped();
    // No frame runs between the tap and these checks, so hiding the panel, restoring the charges
    // and rebuilding the menu happen within the tap.
    EXPECT_FALSE(panel.Showing());
    EXPECT_TRUE(spent.HasCharges());
    EXPECT_EQ(TopID(), "BirdAndFurniture");
    EXPECT_EQ(Menus().MenuCount(), 1u);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"BIRDS"}));
}

TEST_F(RadialBuildersInTheGame, UnlockingShortOfTheCurrencyChangesNothingAndPaidRecordsTheSlot) {
    TreeSlotEntity& locked = Slot("_T002");
    locked.Lock();
    // Looks in the player's saved list, which is kept apart from the slot's own lock: an unlock
    // has to change both.
    const auto unlocked = [&] {
        const auto& ids = World().GetPlayerInstance().UnlockedTreeSlots;
        return std::find(ids.begin(), ids.end(), "_T002") != ids.end();
    };
    // One below the price of 50, the closest a player can come without being able to pay.
    SetHeld("_BC", 49);
    Menus().CreateUnlockRadialMenu(locked);
    ASSERT_EQ(Buttons(), (std::vector<std::string>{"UNLOCKBUT"}));
    Tap("UNLOCKBUT");
    EXPECT_EQ(TopID(), "Unlock") << "the menu stays";
    EXPECT_TRUE(locked.IsLocked());
    EXPECT_FALSE(unlocked()) << "not recorded unpaid";
    EXPECT_EQ(Player().GetItemQuant("_BC"), 49);
    SetHeld("_BC", 50);
    // The same menu is tapped again, so the refused tap left its button working.
    Tap("UNLOCKBUT");
    EXPECT_FALSE(locked.IsLocked());
    EXPECT_TRUE(unlocked());
    EXPECT_EQ(Player().GetItemQuant("_BC"), 0);
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
}

// The refusals.

TEST_F(RadialBuildersInTheGame, APieceWithAGuestInItOrVisitingItIsNeitherRemovedNorReplaced) {
    // With the gate open and a fitting piece held for either slot, the missing buttons can be due
    // to nothing but the guests.
    Menus().RemoveNestAvailable = true;
    SetHeld("_F001", 1);
    SetHeld("_F009", 1);
    TreeSlotEntity& guestsNest = Slot("_T009");
    TreeSlotEntity& visitedAmenity = Slot("_T010");
    FurnitureEntity* nest = guestsNest.GetFurniture();
    FurnitureEntity* amenity = visitedAmenity.GetFurniture();
    ASSERT_TRUE(nest && amenity);
    // The guest lives in the nest of "_T007"; the visit ID alone ties it to the amenity, before it
    // has arrived.
    Guest().Instance->FurnitureVisitID = amenity->InstanceID(); // on its way to the amenity
    Menus().CreateNestRadialMenu(guestsNest, false);
    EXPECT_TRUE(Buttons().empty()) << "no remove and no place buttons";
    Menus().CloseAllMenus();
    Menus().CreateAmenityRadialMenu(visitedAmenity);
    EXPECT_TRUE(Buttons().empty());
    Menus().CloseAllMenus();
    const auto refusals = [&] {
        const auto warnings = log.Messages(Engine::LogLevel::Warning);
        return std::count_if(warnings.begin(), warnings.end(), [](const std::string& m) {
            return m.find("A guest is using") != std::string::npos;
        });
    };
    // The handlers are called directly because the menus offer no button for them, which shows
    // that they check for guests themselves.
    Menus().HandleOnRemoveNest(guestsNest);
    Menus().HandleOnRemoveAmenity(visitedAmenity);
    Menus().HandleOnFurnitureItemClicked(guestsNest, "_F001");
    Menus().HandleOnFurnitureItemClicked(visitedAmenity, "_F009");
    EXPECT_EQ(guestsNest.GetFurniture(), nest);
    EXPECT_EQ(visitedAmenity.GetFurniture(), amenity);
    EXPECT_EQ(Player().GetItemQuant("_F001"), 1);
    EXPECT_EQ(Player().GetItemQuant("_F009"), 1);
    EXPECT_EQ(Player().GetItemQuant("_F007"), 0) << "the amenity not handed back";
    // One warning for each of the four calls, so no handler returned early for another reason.
    EXPECT_EQ(refusals(), 4);
}

// Opens a menu while the item is held, takes the item away and then taps its button, so the button
// is out of date when the handler runs.
TEST_F(RadialBuildersInTheGame, AnItemNoLongerHeldAtTheTapChangesNothingInTheTree) {
    TreeSlotEntity& bed = Slot("_T001");
    Menus().CreatePlantRadialMenu(bed);
    SetHeld("_S001", 0);
    Tap(NameOf("_S001"));
    EXPECT_EQ(bed.GetPlant(), nullptr);
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);

    Menus().RemoveNestAvailable = true;
    FurnitureEntity* spent = Slot("_T008").GetFurniture();
    SetHeld("_F001", 1);
    Menus().CreateNestRadialMenu(Slot("_T008"), false);
    ASSERT_EQ(Buttons(), (std::vector<std::string>{"REMOVENEST", NameOf("_F001")}));
    SetHeld("_F001", 0);
    Tap(NameOf("_F001"));
    // The holding is checked before the old nest is taken out; in the other order the slot would
    // end up empty.
    EXPECT_EQ(Slot("_T008").GetFurniture(), spent) << "the old nest stays";
    EXPECT_EQ(FurnitureOf("_F001"), Slot("_T007").GetFurniture()) << "no new nest anywhere";
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
}

// Stacks a plant menu of one slot over a nest menu of another, closes it and taps in the lower
// one. The piece must go to the slot its menu was opened for, whichever slot was current in
// between.
TEST_F(RadialBuildersInTheGame, EachPlaceButtonActsOnTheSlotOfItsOwnMenu) {
    Menus().RemoveNestAvailable = true;
    Menus().HandleOnRemoveNest(Slot("_T008"));
    // Removing a nest may bring up another menu, so both kinds are cleared before the stack is
    // built.
    Main<MainMenu>().ChangeActiveMenu(Menu::None);
    Menus().CloseAllMenus();
    SetHeld("_F001", 1);
    Menus().CreateNestRadialMenu(Slot("_T008"), false);
    ASSERT_EQ(TopID(), "Nest");
    Menus().CreatePlantRadialMenu(Slot("_T001"));
    ASSERT_EQ(TopID(), "Plant");
    EXPECT_EQ(Menus().CurrentSlot(), &Slot("_T001"));
    // Takes off the plant menu alone and brings the nest menu back to the top.
    Menus().CloseMenu(true);
    ASSERT_EQ(TopID(), "Nest");
    Tap(NameOf("_F001"));
    ASSERT_NE(Slot("_T008").GetFurniture(), nullptr);
    EXPECT_EQ(Slot("_T008").GetFurniture()->DataID(), "_F001");
    EXPECT_EQ(Slot("_T001").GetFurniture(), nullptr) << "no nest in the plant bed";
    EXPECT_EQ(TopID(), "BirdAndFurniture") << "the new nest offers its first guest";
}

TEST_F(RadialBuildersInTheGame, TheReservationListClosingWithNoMenuOpenFreesTheSlotForOtherMenus) {
    // The cast is to a reference, so a piece that is no amenity throws here and fails the test.
    auto& amenity = dynamic_cast<AmenityEntity&>(*Slot("_T010").GetFurniture());
    Guest().SendBirdToFurniture(amenity);
    EXPECT_TRUE(amenity.Interact()) << "the reservation list takes the tap on an amenity in use";
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
    // The slot is current although no radial menu is open, so closing the last menu cannot be what
    // frees it.
    EXPECT_EQ(Menus().CurrentSlot(), &Slot("_T010"));
    ASSERT_TRUE(Main<ReservationMenuRefactor>().IsOpen());
    Main<ReservationMenuRefactor>().CloseMenu();
    // The list's closing has to clear the slot, or the reception's menu below would find another
    // slot still taken.
    EXPECT_EQ(Menus().CurrentSlot(), nullptr);
    Menus().CreateReceptionMenu(*Main<GameTreeManager>().Reception());
    EXPECT_EQ(TopID(), "RECEPTION") << "another slot's menu opens";
}

} // namespace
