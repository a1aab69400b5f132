// A guest's whole stay as a player leads it from the demo world, through the main scene, the
// templates and the input queue with the clock driven by hand: the guest-stay script (a tap on the
// fresh nest, its reservation list, the check-in popup, the landing, the hurry, the next step, then the
// spent nest cleaned), and then the remaining steps served from the guest's menus up to its check-out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/FramePacer.h"
#include "app/InputScript.h"
#include "app/InputScriptRunner.h"
#include "economy/player/PlayerManager.h"
#include "engine/runtime/UtcClock.h"
#include "engine/ui/Button.h"
#include "interaction/radial/RadialButton.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/TreeSlotManager.h"

namespace {

using namespace Quillmere;

constexpr float kFrame = 1.0f / 60.0f;

class GuestStayThroughTheMenus : public AppTests::GameFixture {
protected:
    RadialMenuManager& Menus() { return Main<RadialMenuManager>(); }
    std::string TopID() { return Menus().CurrentMenu() ? Menus().CurrentMenu()->ID : "<none>"; }
    std::vector<std::string> Buttons() {
        std::vector<std::string> names;
        if (RadialMenu* menu = Menus().CurrentMenu())
            for (RadialButton* button : menu->GetActiveRadialButtons())
                names.push_back(button->GetSceneObject().GetName());
        return names;
    }
    // A tap on the top menu's button as its click handler gets it.
    void Tap(const std::string& name) {
        RadialButton* button = Menus().CurrentMenu() ? Menus().CurrentMenu()->GetButtonByName(name) : nullptr;
        ASSERT_NE(button, nullptr) << name << " on " << TopID();
        button->GetSceneObject().GetComponent<Engine::Button>()->OnClick.Raise();
        Engine::FrameLoop::RunFrame(kFrame);
    }
    // The guest's cooldown runs out; its menu turns into the next step's.
    void CooldownPasses(BirdEntity& bird) {
        Engine::UtcClock::Set(Engine::UtcClock::Now() + bird.CooldownRemaining() + 1);
        ASSERT_TRUE(RunUntil([&] { return TopID() != "BirdHurry"; })) << "still " << TopID();
    }
    std::size_t LineOf(const std::string& text) const {
        const auto lines = log.Messages(Engine::LogLevel::Info);
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
        return static_cast<std::size_t>(found - lines.begin());
    }
};

TEST_F(GuestStayThroughTheMenus, AGuestIsCheckedInHurriedServedAndChecksOutAndTheSpentNestIsCleaned) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    PlayerManager& player = Main<PlayerManager>();
    TreeSlotManager& slots = Main<TreeSlotManager>();
    FurnitureEntity& fresh = *slots.GetTreeSlotEntityByID("_T007")->GetFurniture();
    FurnitureEntity& spent = *slots.GetTreeSlotEntityByID("_T008")->GetFurniture();
    const std::size_t guests = Main<BirdEntityManager>().GetBirds().size();
    const int hurryHeld = player.GetItemQuant("_HC");
    const int deliveryHeld = player.GetItemQuant("_BC");

    // The script without its first line: the game has loaded already.
    std::string text = ReadFile(ROOSTEL_SOURCE_DIR "/tests/fixtures/input/guest-stay.txt");
    text.erase(text.find("wait-log GameLoaded\n"), std::string("wait-log GameLoaded\n").size());
    std::string error;
    auto script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> shots;
    InputScriptRunner runner(*script, [&](const std::string& path) {
        shots.push_back(path);
        return true;
    });
    ASSERT_EQ(RunScript(runner), InputScriptRunner::State::Finished) << runner.GetFailure();
    EXPECT_EQ(shots, (std::vector<std::string>{"nest-menu.png", "reservations.png", "check-in.png",
                                               "hurry.png", "step.png", "cleaning.png", "cleaned.png"}));

    // The guest in the fresh nest on one of its charges, hurried with the hurry currency.
    ASSERT_EQ(Main<BirdEntityManager>().GetBirds().size(), guests + 1);
    BirdEntity& guest = *Main<BirdEntityManager>().GetBirds().back();
    EXPECT_EQ(guest.Instance->FurnitureInstanceID, fresh.InstanceID());
    EXPECT_EQ(guest.DataID(), "_B002");
    EXPECT_FALSE(fresh.HasCharges());
    EXPECT_LT(player.GetItemQuant("_HC"), hurryHeld);
    EXPECT_LT(LineOf("Radial menu CloseMenu opened"), LineOf("Radial menu BirdHurry opened"));
    EXPECT_LT(LineOf("Radial menu BirdHurry opened"), LineOf("Radial menu Sleep opened"));
    // The spent nest cleaned with the supplement, and offering its reservations again.
    EXPECT_TRUE(spent.HasCharges());
    EXPECT_LT(player.GetItemQuant("_BC"), deliveryHeld);
    EXPECT_EQ(TopID(), "BirdAndFurniture");
    EXPECT_EQ(Menus().CurrentMenu()->Target.Get(), &spent.GetSceneObject());
    EXPECT_EQ(Buttons().front(), "BIRDS");

    // The rest of the stay from the guest's menus: sleep, feed, the amenity, the check-out.
    Menus().CloseAllMenus();
    Menus().CreateBirdSleepMenu(guest, slots.GetTreeSlotEntityByID("_T007"));
    ASSERT_EQ(TopID(), "Sleep");
    Tap("SLEEP");
    ASSERT_EQ(TopID(), "BirdHurry");
    CooldownPasses(guest);
    ASSERT_EQ(TopID(), "Happiness");
    player.AddItem("_C002", 2);
    Tap(Buttons().front());
    EXPECT_EQ(player.GetItemQuant("_C002"), 0) << "served";
    ASSERT_EQ(TopID(), "BirdHurry");
    CooldownPasses(guest);
    ASSERT_EQ(TopID(), "Happiness");
    Tap(Buttons().front()); // off to the amenity: no menu meanwhile
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
    // The visit lasts a cooldown; the clock runs ahead until the guest is home and due again.
    const auto hurried = [] {
        Engine::UtcClock::Set(Engine::UtcClock::Now() + 2);
        Engine::FrameLoop::RunFrame(kFrame);
    };
    ASSERT_TRUE(RunUntil([&] { return !guest.Instance->FurnitureVisitID.empty(); }, kFrame, hurried));
    ASSERT_TRUE(RunUntil(
        [&] {
            return !guest.InFlight() && guest.Instance->FurnitureVisitID.empty() && !guest.IsOnCooldown() &&
                   guest.HappinessStep() == 4;
        },
        kFrame, hurried))
        << "back from the amenity";
    Menus().CloseAllMenus();
    Menus().CreateBirdSleepMenu(guest, slots.GetTreeSlotEntityByID("_T007"));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"BIRDINFO", "CHECKOUT", "CAMERA"}));
    Tap("CHECKOUT");
    EXPECT_TRUE(guest.IsLeaving());
}

} // namespace
