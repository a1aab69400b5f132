// The forced guidance in the running game, through the main scene: a new player finds every gate shut,
// a player with every step done finds them open, and the demo world laid at a given step shows the
// check-in lock, the steps forced at a start and the radial menus' interventions.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "economy/tasks/TaskManager.h"
#include "engine/ui/Button.h"
#include "interaction/radial/RadialButton.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/MainMenu.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/TreeSlotManager.h"

namespace {

using namespace Quillmere;

// Starts the game from worlds that differ mainly in their completed tutorial steps and checks
// which controls the guidance leaves usable. StartDemoWorldAt writes such a world, with Through
// naming the steps done, and loads it; a test then opens menus and runs frames of this length so
// they can react. Gates, Rows, Tappable and Active turn the live state into short strings or
// lists, so one comparison covers many controls at once. The world has to be edited before the
// start, since the game loads it from the written file.
constexpr float kFrame = 1.0f / 60.0f;

// The ids of the steps 1 to last, padded to three digits: 9 gives "_U009" and 10 gives "_U010".
// The padding holds up to 99, and 0 gives an empty list.
std::vector<std::string> Through(int last) {
    std::vector<std::string> ids;
    for (int n = 1; n <= last; ++n)
        ids.push_back(std::string(n < 10 ? "_U00" : "_U0") + std::to_string(n));
    return ids;
}

class ForcedGuidanceInTheGame : public AppTests::GameFixture {
protected:
    // The demo world with only `completed` done, loaded; `edit` changes the world before.
    bool StartDemoWorldAt(const std::vector<std::string>& completed,
                          const std::function<void(WorldInstance&)>& edit = {}) {
        auto world = Engine::Json::FromJson<WorldInstance>(
            ReadFile(ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json"));
        if (!world) return false;
        // Replaces the whole list the demo world came with. The edit runs afterwards, so it sees
        // this list and can still change it.
        world->PlayerInstance.CompletedTutorialSteps = completed;
        if (edit) edit(*world);
        // The changed world goes to the test's own folder, so the shared fixture is left as it is
        // for the other tests.
        const std::filesystem::path path = folder.Path() / "World.json";
        if (!Engine::Files::WriteTextAtomic(path, Engine::Json::ToJson(*world))) return false;
        GameComposition::Options options = Unattended();
        options.world = path;
        StartGame(options);
        return RunUntil([&] { return GameLoaded(1); }).has_value();
    }

    // The gates in their order, each 1 (open) or 0; the buy-advertisement button after a space.
    std::string Gates() {
        const MainMenu& menu = Main<MainMenu>();
        const MainMenuButtonsHUD& bar = Main<MainMenuButtonsHUD>();
        const TreeSlotManager& slots = Main<TreeSlotManager>();
        const RadialMenuManager& radial = Main<RadialMenuManager>();
        std::string line;
        auto bit = [&](bool open) { line += open ? '1' : '0'; };
        // A gate with both a menu and a bar button counts as open only when the two agree, so a 0
        // here does not tell which of them is shut.
        bit(menu.IsMenuEnabled(Menu::Shop) && bar.ShopButtonEnabled());
        bit(menu.IsMenuEnabled(Menu::InventoryCrafting) && bar.CraftingButtonEnabled());
        bit(Main<CraftingMenuRefactor>().CanVisitTab(CraftingMenuRefactor::AMENITY_TAB_INDEX));
        bit(slots.SecondTreeSlotUnlocked);
        bit(slots.AmenitiesUnlocked);
        bit(radial.EntitiesHurryable);
        bit(radial.AmenitiesAvailable);
        bit(radial.VideoWatchingAvailable);
        bit(radial.RemoveNestAvailable);
        bit(bar.TaskButtonEnabled());
        bit(bar.CashShopButtonEnabled());
        // Turned round, because this flag is true when the button is shut while 1 means open
        // throughout the line.
        bit(!bar.ARModeButton()->ForceDisable());
        line += ' ';
        bit(Main<ReservationMenuRefactor>().BuyAdvertisementButton()->GetInteractable());
        return line;
    }
    // The reservation rows after an opening from the bar: "id:1" for a tappable row, "id:0" else.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // Empty slots and rows without a reservation are passed over. A VIP appears under its own
        // id, so a "_B001" bird with the VIP "_V001" gives "_V001".
        for (const auto& stub : Main<ReservationMenuRefactor>().ReservationStubs())
            if (stub && stub->ReservationInstance())
                rows.push_back(stub->ReservationInstance()->birdInstance.GetVIPOrDataID() +
                               (stub->Enabled() ? ":1" : ":0"));
        return rows;
    }
    void OpenReservations() {
        Main<MainMenu>().ChangeActiveMenu(Menu::Reservation);
        RunFrames(30, kFrame);
    }
    // The names of the menu's buttons that can be tapped.
    static std::vector<std::string> Tappable(const RadialMenu& menu) {
        // Buttons that are shown but locked are left out, as are those without a Button component,
        // so the result is what a player could really press.
        std::vector<std::string> names;
        for (RadialButton* button : menu.GetActiveRadialButtons()) {
            auto* control = button->GetSceneObject().GetComponent<Engine::Button>();
            if (control && control->GetInteractable()) names.push_back(button->GetSceneObject().GetName());
        }
        return names;
    }
    // Opens a dial whose buttons do nothing when tapped; only their names matter, since Tappable
    // reports them. The frames give the menu time to open and the guidance time to act on it. The
    // reference is for use before the menus are closed.
    RadialMenu& OpenDial(const std::vector<std::string>& names, Engine::SceneObject& target) {
        std::vector<RadialMenuButtonData> records;
        for (const std::string& name : names)
            records.emplace_back(
                "_I_radial_info", name, [] {}, std::nullopt, std::nullopt, "", false, false, 0, nullptr);
        RadialMenu* menu =
            Main<RadialMenuManager>().GetNewInfiniteRadialMenu("Dial", std::move(records), target);
        RunFrames(40, kFrame);
        return *menu;
    }
    std::vector<std::string> Active() {
        std::vector<std::string> ids;
        for (const TutorialData* step : Main<TutorialManager>().ActiveTutorials())
            ids.push_back(step->id);
        return ids;
    }
};

TEST_F(ForcedGuidanceInTheGame, ANewPlayerFindsEveryGateShut) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    EXPECT_EQ(Active(), std::vector<std::string>{"_U001"});
    // All thirteen gates are shut, the last one being the advertisement button after the space.
    EXPECT_EQ(Gates(), "000000000000 0");
    EXPECT_FALSE(Main<TaskManager>().CurrentTasksInitialised());
    EXPECT_FALSE(Main<MainMenuButtonsHUD>().ARModeButton()->GetSceneObject().IsActiveSelf());
}

TEST_F(ForcedGuidanceInTheGame, EveryStepDoneOpensEveryGateAndFillsTheTasks) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    EXPECT_EQ(Gates(), "111111111111 1");
    EXPECT_TRUE(Main<TaskManager>().CurrentTasksInitialised());
    EXPECT_FALSE(Main<MainMenuButtonsHUD>().ARModeButton()->GetSceneObject().IsActiveSelf())
        << "no AR on this machine, whatever the tutorial says";
    OpenReservations();
    EXPECT_EQ(Rows(), std::vector<std::string>{"_B002:1"}) << "the other reservation has expired";
}

// From the VIP's check-in step until the guestbook step only the VIP stays bookable; enabling or
// disabling the rows keeps them, so an opening rebuilds them once.
TEST_F(ForcedGuidanceInTheGame, TheCheckInLockDisablesEveryRowButTheVIPsInPlace) {
    ASSERT_TRUE(StartDemoWorldAt(Through(19), [](WorldInstance& world) {
        // A copy of an existing reservation, so its other fields are valid. Both instance ids are
        // replaced to keep the reservation and its bird distinct from the originals.
        auto vip = std::make_shared<ReservationInstance>(*world.ReservationInstances.Items.front());
        vip->InstanceID = "7a3e5d10-0003-4c7b-8f2e-1b9d4a6c0003";
        vip->birdInstance.InstanceID = "7a3e5d10-0103-4c7b-8f2e-1b9d4a6c0103";
        vip->birdInstance.DataID = "_B001";
        vip->birdInstance.VIPID = "_V001";
        world.ReservationInstances.Items.push_back(vip);
    }));
    ASSERT_EQ(Active(), std::vector<std::string>{"_U021"}) << "the VIP's check-in step done at once";
    // Open are the shop, the crafting menu and, in fourth place, the second tree slot; the amenity
    // tab between them is still shut.
    EXPECT_EQ(Gates(), "110100000000 0");
    // Counting starts after the load, so only rebuilds caused by opening the menu are seen.
    // Locking the rows must not add a second one.
    int rebuilds = 0;
    Engine::Subscription counted = Main<ReservationMenuRefactor>().OnItemPanelsRebuilt.SubscribeScoped(
        [&](ReservationMenuRefactor&) { ++rebuilds; });
    OpenReservations();
    EXPECT_EQ(rebuilds, 1);
    // The locked row is still listed, with a 0, rather than removed.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"_B002:0", "_V001:1"}));
}

TEST_F(ForcedGuidanceInTheGame, StepsLeftActiveAtTheEndOfASessionAreCompletedAtTheNextStart) {
    ASSERT_TRUE(StartDemoWorldAt(Through(29)));
    const auto& done = World().GetPlayerInstance().CompletedTutorialSteps;
    // The world was saved with 29 steps done, so these two at the end of the list were added by
    // the start itself.
    EXPECT_EQ(std::vector<std::string>(done.end() - 2, done.end()),
              (std::vector<std::string>{"_U030", "_U031"}));
    EXPECT_TRUE(Active().empty()) << "the photo step waits for a sparrow";
    // The nine gates up to nest removal are open; tasks, cash shop, AR mode and the advertisement
    // button wait for later steps.
    EXPECT_EQ(Gates(), "111111111000 0");
}

TEST_F(ForcedGuidanceInTheGame, TheFirstReleasedBirdsNestMenuClosesAndTheCameraZoomsOut) {
    ASSERT_TRUE(StartDemoWorldAt(Through(13)));
    ASSERT_EQ(Active(), std::vector<std::string>{"_U014"});
    RadialMenuManager& menus = Main<RadialMenuManager>();
    FurnitureEntity* nest = Main<FurnitureEntityManager>().GetFurniture().front();
    // Opens the menu as a selection of the nest would; the guidance has to close it again within
    // the five frames that follow.
    menus.CreateBirdAndFurnitureSelectionMenu(*nest);
    RunFrames(5, kFrame);
    EXPECT_EQ(menus.MenuCount(), 0u);
    EXPECT_TRUE(log.AnyContains("Forced tutorial guidance closing radial menu and reseting camera."));
}

TEST_F(ForcedGuidanceInTheGame, ThePhotoStepLeavesOnlyTheCameraOnItsSubjectsMenu) {
    ASSERT_TRUE(StartDemoWorldAt(Through(31), [](WorldInstance& world) {
        world.BirdInstances.Items.front()->DataID = "_B001"; // a sparrow roosting
    }));
    ASSERT_EQ(Active(), std::vector<std::string>{"_U032"});
    RadialMenuManager& menus = Main<RadialMenuManager>();
    BirdEntity* sparrow = nullptr;
    for (BirdEntity* bird : Main<BirdEntityManager>().GetBirds())
        if (bird->DataID() == "_B001") sparrow = bird;
    ASSERT_NE(sparrow, nullptr);

    // The control case: the same kind of dial on the reception keeps all its buttons, which shows
    // that the lock depends on the menu's target and not on the step alone.
    Engine::SceneObject& reception = Main<GameTreeManager>().Reception()->GetSceneObject();
    EXPECT_EQ(Tappable(OpenDial({"HURRY", "CAMERA"}, reception)),
              (std::vector<std::string>{"HURRY", "CAMERA"}))
        << "another menu is left alone";
    menus.CloseAllMenus();
    RunFrames(5, kFrame);
    // The manager learns its target bird before the dial opens, so the guidance can recognise this
    // menu as the one of the step's subject.
    menus.SetTargetBird(sparrow);
    EXPECT_EQ(Tappable(OpenDial({"HURRY", "CAMERA", "BIRDINFO"}, sparrow->GetSceneObject())),
              std::vector<std::string>{"CAMERA"});
    EXPECT_TRUE(log.AnyContains("Forced tutorial guidance disabling some radial menu buttons."));
}

// The amenities step opens the crafting menu on its amenities, even when the nests were shown last.
TEST_F(ForcedGuidanceInTheGame, TheAmenitiesStepOpensTheCraftingMenuOnItsAmenities) {
    ASSERT_TRUE(StartDemoWorldAt(Through(24), [](WorldInstance& world) {
        auto& pieces = world.FurnitureInstances.Items;
        // Takes out every "_F007" piece, so the amenities step is not already met when the world
        // loads.
        pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                    [](const auto& piece) { return piece->DataID == "_F007"; }),
                     pieces.end());
        // No bird may go on visiting a piece that was just removed, so all visits are cleared
        // along with it.
        for (auto& bird : world.BirdInstances.Items)
            bird->FurnitureVisitID.clear();
    }));
    ASSERT_EQ(Active(), std::vector<std::string>{"_U025"});
    auto& crafting = Main<CraftingMenuRefactor>();
    // The menu starts on the nests, so the amenity tab found after the opening can only come from
    // the opening itself.
    EXPECT_EQ(crafting.ViewIndex(), CraftingMenuRefactor::FURNITURE_TAB_INDEX);
    Main<MainMenu>().ChangeActiveMenu(Menu::InventoryCrafting);
    RunFrames(30, kFrame);
    EXPECT_TRUE(crafting.IsOpen());
    EXPECT_EQ(crafting.ViewIndex(), CraftingMenuRefactor::AMENITY_TAB_INDEX);
}

} // namespace
