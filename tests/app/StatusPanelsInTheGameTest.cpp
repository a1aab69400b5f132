// A guest's status in the running game from the demo world, with the clock driven by hand: checked in
// from a reservation, it shows its timer for its show time and then hides it, and a tap on it while it
// rests shows the timer again and offers to hurry it; at the end of its cooldown the next step's marker
// comes up over it, and a tap on the marker through the input queue reaches the guest, which asks the
// radial menus for its step's menu; its step experience flies to the HUD; its check-out pays the player
// and takes its timer and marker away.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "economy/player/PlayerManager.h"
#include "engine/runtime/UtcClock.h"
#include "engine/ui/Canvas.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/AttentionMarker.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/effects/PinnableTimer.h"
#include "ui/hud/BirdUI.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"

namespace {

using namespace Quillmere;

constexpr float Frame = 1.0f / 60.0f;

class StatusPanelsInTheGame : public AppTests::GameFixture {
protected:
    FurnitureEntity& Nest(const std::string& dataID) {
        for (FurnitureEntity* piece : Main<FurnitureEntityManager>().GetFurniture()) {
            if (piece->DataID() == dataID) return *piece;
        }
        throw std::runtime_error("no " + dataID);
    }
    // A guest of the species taken from a reservation into the nest, as the check-in row does.
    BirdEntity& CheckIn(const std::string& species, FurnitureEntity& nest) {
        ReservationManager& reservations = Main<ReservationManager>();
        ReservationManager::Reservation reservation = reservations.CreateReservation(species, 600, false);
        EXPECT_TRUE(reservations.RemoveReservation(reservation));
        return *Main<BirdEntityManager>().CreateBirdInWorldFromInstance(
            std::make_shared<BirdInstance>(reservation->birdInstance), nest);
    }
    static void RunFor(float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += Frame)
            Engine::FrameLoop::RunFrame(Frame);
    }
    std::vector<std::string> InfoSince(std::size_t from) const {
        const auto all = log.Messages(Engine::LogLevel::Info);
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    static ::testing::AssertionResult Has(const std::vector<std::string>& lines, const std::string& line) {
        if (std::find(lines.begin(), lines.end(), line) != lines.end()) return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << "no \"" << line << "\" among:";
        for (const std::string& logged : lines)
            failure << "\n  " << logged;
        return failure;
    }
};

TEST_F(StatusPanelsInTheGame, AGuestShowsItsTimerThenItsDueStepsMarkerWhoseTapOpensTheStepsMenu) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    Engine::UtcClock::Set(Engine::UtcClock::Now());

    BirdEntity& bird = CheckIn("_B001", Nest("_F001"));
    BirdUI& ui = *bird.GetSceneObject().GetComponent<BirdUI>();
    ASSERT_TRUE(RunUntil([&] { return ui.Timer() != nullptr; }));
    PinnableTimer& timer = *ui.Timer();
    EXPECT_NE(timer.GetSceneObject().GetComponentInParent<Engine::Canvas>(), nullptr)
        << "on the effects canvas";
    RunFor(1.0f);
    EXPECT_EQ(timer.Alpha(), 1.0f) << "shown";
    EXPECT_EQ(timer.CurrentHappinessStep, 1);
    EXPECT_EQ(timer.Text().size(), 5u) << timer.Text();
    RunFor(4.1f);
    EXPECT_EQ(timer.Alpha(), 0.0f) << "hidden after its four seconds";
    ASSERT_TRUE(RunUntil([&] { return !bird.InFlight(); })) << "seated after its flight in";
    const std::size_t beforeBusyTap = log.Messages(Engine::LogLevel::Info).size();
    TapWorldObject(bird.GetSceneObject());
    EXPECT_TRUE(
        Has(InfoSince(beforeBusyTap), "Radial menu BirdHurry opened on " + bird.GetSceneObject().GetName()))
        << "a tap on the resting guest offers to hurry it";
    EXPECT_EQ(ui.Timer(), &timer);
    EXPECT_FALSE(timer.IsHidding()) << "and shows its timer again";
    Main<RadialMenuManager>().CloseAllMenus(); // the player leaves the menu

    const std::size_t before = log.Messages(Engine::LogLevel::Info).size();
    Engine::UtcClock::Set(Engine::UtcClock::Now() + bird.Data.cooldown + 1);
    ASSERT_TRUE(RunUntil([&] { return !bird.IsOnCooldown(); }));
    Engine::FrameLoop::RunFrame(Frame);
    EXPECT_TRUE(Has(InfoSince(before), "Marker _I_attention_sleep on " + bird.GetSceneObject().GetName()))
        << "the sleep step is due";
    AttentionMarker* marker =
        Main<AttentionMarkerManager>().GetAttentionMarkerForTarget(bird.GetSceneObject());
    ASSERT_NE(marker, nullptr);
    RunFor(1.0f);
    ASSERT_TRUE(marker->CurrentState() == AttentionMarker::state_on ||
                marker->CurrentState() == AttentionMarker::state_faded_in)
        << "shown: " << marker->CurrentState();

    const std::size_t beforeTap = log.Messages(Engine::LogLevel::Info).size();
    int taps = 0;
    bird.OnInteract.Subscribe([&](BirdEntity&) { ++taps; });
    TapControl(marker->GetSceneObject());
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(Has(InfoSince(beforeTap), "Radial menu Sleep opened on " + bird.GetSceneObject().GetName()))
        << "the sleep step's menu";
    EXPECT_EQ(Main<RadialMenuManager>().CurrentSlot(),
              Main<TreeSlotManager>().GetTreeSlotEntityByID(bird.Instance->SlotID))
        << "in its nest's slot";
    Main<RadialMenuManager>().CloseAllMenus();

    const std::size_t beforeStep = log.Messages(Engine::LogLevel::Info).size();
    bird.SkipCurrentHappinessTask(true); // the sleep button
    RunFor(0.1f);
    const auto lines = InfoSince(beforeStep);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("Item effect _XP x");
    })) << "the step's experience flies to the HUD";
    EXPECT_EQ(Main<AttentionMarkerManager>().GetAttentionMarker(bird.GetSceneObject()), std::nullopt)
        << "the new cooldown takes the marker down";
    EXPECT_TRUE(ui.Timer() && !ui.Timer()->IsHidding()) << "and shows the timer";

    // Wake, feed, then check out: the payout reaches the counters, the timer and the marker go.
    for (int step = 0; step < 2; ++step) {
        Engine::UtcClock::Set(Engine::UtcClock::Now() + bird.Data.cooldown + 1);
        Engine::FrameLoop::RunFrame(Frame);
        if (step == 0) {
            bird.SkipCurrentHappinessTask(true);
        } else {
            Main<PlayerManager>().AddItem(bird.CurrentHappinessItems().id,
                                          bird.CurrentHappinessItems().quant);
            ASSERT_TRUE(bird.DoCurrentHappinessTask());
        }
    }
    Engine::UtcClock::Set(Engine::UtcClock::Now() + bird.Data.cooldown + 1);
    Engine::FrameLoop::RunFrame(Frame);
    EXPECT_TRUE(Main<AttentionMarkerManager>().GetAttentionMarker(bird.GetSceneObject()) ==
                AttentionMarkerType::CheckOutBird);
    const auto coins = Main<PlayerManager>().GetItemQuant("_BC");
    bird.SkipCurrentHappinessTask(true); // the check-out button
    EXPECT_GT(Main<PlayerManager>().GetItemQuant("_BC"), coins);
    EXPECT_EQ(ui.Timer(), nullptr);
    EXPECT_EQ(Main<AttentionMarkerManager>().GetAttentionMarker(bird.GetSceneObject()), std::nullopt);
}

TEST_F(StatusPanelsInTheGame, ATapOpensTheMenuOfTheGuestsState) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    Main<RadialMenuManager>().EntitiesHurryable = true;
    // "_B001" sleeps at step 1, is fed "_C001" at step 3 and checks out at step 4.
    BirdEntity& bird = CheckIn("_B001", Nest("_F001"));
    ASSERT_TRUE(RunUntil([&] { return !bird.InFlight(); }));
    BirdUI& ui = *bird.GetSceneObject().GetComponent<BirdUI>();
    struct Case {
        std::int32_t step;
        bool onCooldown;
        const char* menu;
    };
    for (const Case& c : {Case{3, true, "BirdHurry"}, Case{3, false, "Happiness"}, Case{1, false, "Sleep"},
                          Case{4, false, "Sleep"}}) {
        SCOPED_TRACE(std::to_string(c.step) + " " + c.menu);
        Main<RadialMenuManager>().CloseAllMenus();
        bird.Instance->HappinessStep = c.step;
        bird.Instance->IsOnCooldown = c.onCooldown;
        bird.Instance->LastHarvestTime = Engine::UtcClock::Now();
        if (ui.Timer()) ui.Timer()->GetSceneObject().SetActive(false);
        EXPECT_TRUE(bird.Interact());
        RadialMenu* menu = Main<RadialMenuManager>().CurrentMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->ID, c.menu);
        EXPECT_EQ(ui.Timer() && ui.Timer()->GetSceneObject().IsActiveSelf() && !ui.Timer()->IsHidding(),
                  c.onCooldown)
            << "only a busy guest shows its timer on a tap";
    }
}

} // namespace
