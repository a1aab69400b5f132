// The radial menus and the camera rig of the demo world in the running game, through the main scene
// and the templates, with the clock driven by hand: the reception's dial, dials of any size, the menu
// stack's events, the buttons and the framing of targets.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/camera/PostProcessorEffect.h"
#include "interaction/radial/RadialButton.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/BackButtonManager.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/UIManager.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/PlantEntityManager.h"

namespace {

using namespace Quillmere;

// Works the radial dial, the stack of menus and the camera rig in the running demo world, by real
// touches and keys in some tests and by direct calls in others. Dials are opened on the reception
// with made-up records, and frames of a sixtieth of a second are run until the layout settles. The
// fixture records menu events and button actions in order, so a test can check the sequence as
// well as the end state. A dial's rotation, its current slot and the button on top are read
// together, a slot being 45 degrees.
constexpr float kFrame = 1.0f / 60.0f;

// Keeps two lists for a test, menu events and button taps, filled by callbacks that hold a pointer
// to the fixture.
class RadialMenusInTheGame : public AppTests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
        // The rig may still be gliding after the load, so tests start from a camera at rest.
        ASSERT_TRUE(RunUntil([&] { return Settled(); }));
        reception = &Main<GameTreeManager>().Reception()->GetSceneObject();
        // Subscribed after the load, so the list holds what the test itself causes.
        Menus().OnOpened.Subscribe([this](RadialMenu& m) { events.push_back("Opened " + m.ID); });
        Menus().OnSubMenuOpened.Subscribe(
            [this](RadialMenu& m) { events.push_back("SubMenuOpened " + m.ID); });
        Menus().OnSubMenuClosed.Subscribe(
            [this](RadialMenu& m) { events.push_back("SubMenuClosed " + m.ID); });
        Menus().OnClosed.Subscribe([this](RadialMenu& m) { events.push_back("Closed " + m.ID); });
    }

    RadialMenuManager& Menus() { return Main<RadialMenuManager>(); }
    NonARCameraManager& Rig() { return Main<NonARCameraManager>(); }
    // Movement and rotation can end at different times, so both must have stopped.
    bool Settled() { return !Rig().IsMoving() && !Rig().IsRotating(); }

    // A dial of `count` records named "B0", "B1", ... on the reception, laid out by a few frames.
    RadialMenu& OpenDial(const std::string& id, int count, const std::vector<std::string>& names = {}) {
        std::vector<RadialMenuButtonData> records;
        for (int i = 0; i < count; ++i) {
            // Names beyond those given are made from the index: a count of 3 with one name,
            // "HURRY", gives "HURRY", "B1" and "B2".
            const std::string name = i < static_cast<int>(names.size()) ? names[i] : "B" + std::to_string(i);
            // The action copies the name, because it runs long after this loop's variable is gone.
            records.emplace_back(
                "_I_radial_info", name, [this, name] { taps.push_back(name); }, std::nullopt, std::nullopt,
                "", false, false, 0, nullptr);
        }
        RadialMenu* menu = Menus().GetNewInfiniteRadialMenu(id, std::move(records), *reception);
        // Forty frames, two thirds of a second, let the ring turn to its first resting slot. A
        // caller may use the returned menu until it is closed.
        RunFrames(40, kFrame);
        return *menu;
    }
    static std::string Name(const RadialButton* button) {
        // A missing button reads "-", which keeps it apart from a placeholder, whose name is
        // empty.
        return button ? button->GetSceneObject().GetName() : "-";
    }
    // A drag event with the pointer at x.
    static Engine::PointerEventData At(float x) {
        Engine::PointerEventData data;
        data.position = {x, 0.0f};
        return data;
    }
    static Engine::Vec2 ScreenCentre(Engine::SceneObject& control) {
        // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even when the
        // control is turned.
        const auto corners = static_cast<Engine::RectTransform&>(control.GetTransform()).GetWorldCorners();
        return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
    }
    // A finger drag over ten frames, as the input script makes one.
    static void DragFrom(Engine::Vec2 from, Engine::Vec2 by) {
        // A frame runs after each input, so the game sees the press, the moves and the release one
        // at a time. A drag of 400 moves 40 a frame.
        auto& queue = Engine::Input::Instance().GetQueue();
        queue.TouchDown(0, from);
        Engine::FrameLoop::RunFrame(kFrame);
        for (int i = 1; i <= 10; ++i) {
            queue.TouchMove(0, from + by * (static_cast<float>(i) / 10.0f));
            Engine::FrameLoop::RunFrame(kFrame);
        }
        // Released where the last move ended, so the release adds no movement of its own.
        queue.TouchUp(0, from + by);
        Engine::FrameLoop::RunFrame(kFrame);
    }
    static void PressBack() {
        auto& queue = Engine::Input::Instance().GetQueue();
        // Down and up fall in separate frames, so the press is seen before the release. Escape is
        // also what the back key sends on Android.
        queue.KeyDown(Engine::KeyCode::Escape);
        Engine::FrameLoop::RunFrame(kFrame);
        queue.KeyUp(Engine::KeyCode::Escape);
        Engine::FrameLoop::RunFrame(kFrame);
    }

    Engine::SceneObject* reception = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> taps;
};

// Follows one visit from a tap on the reception to the return: the rig glides in, the dial turns
// by a finger drag, and the back key closes the menu and sends the rig to the tree it started
// from.
TEST_F(RadialMenusInTheGame, TheReceptionDialTurnsWithADragAndTheBackKeyTakesTheRigBackToTheTree) {
    Engine::SceneObject* tree = Rig().CurrentCameraTarget();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree, Rig().DefaultCameraTarget());
    TapWorldObject(*reception);
    EXPECT_TRUE(log.AnyContains("Focus: ReceptionContainer"));
    EXPECT_TRUE(log.AnyContains("Interacted with: ReceptionContainer"));
    // The result holds the time the glide took, and is empty when it did not end in time; hence
    // the assertion before it is read.
    const auto glide = RunUntil([&] { return Settled(); });
    ASSERT_TRUE(glide);
    EXPECT_LE(*glide, 1.25f);
    EXPECT_EQ(Rig().CurrentCameraTarget(), reception);
    EXPECT_TRUE(Rig().IsZoomedIn());
    // The rig stops at the distance given by the reception's own focus object, not at one fixed
    // for the rig.
    EXPECT_NEAR(
        Engine::Vec3::Distance(Rig().GetTransform().GetPosition(), reception->GetTransform().GetPosition()),
        reception->GetComponent<NonARFocusObject>()->CameraYOffset(), 1e-3f);

    RadialMenu* menu = Menus().CurrentMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ID, "RECEPTION");
    std::vector<std::string> names;
    for (RadialButton* button : menu->GetActiveRadialButtons())
        names.push_back(Name(button));
    EXPECT_EQ(names, (std::vector<std::string>{"GALLERYNAME", "HELPNAME", "REVIEWSNAME"}));
    // One second is enough for the ring to settle, with the middle one of the three buttons on
    // top.
    RunFrames(60, kFrame);
    EXPECT_EQ(Name(menu->CurrentButton()), "HELPNAME");
    EXPECT_EQ(menu->LabelText()->GetText(), "Help");

    DragFrom(ScreenCentre(menu->CurrentButton()->GetSceneObject()), {400.0f, 0.0f});
    RunFrames(60, kFrame);
    EXPECT_EQ(Name(menu->CurrentButton()), "REVIEWSNAME");
    EXPECT_EQ(menu->LabelText()->GetText(), "Reviews");
    // A dial of three rests at 315 degrees, and one slot of 45 further is 270, so the drag moved
    // it by a single button.
    EXPECT_NEAR(RadialMenu::NormaliseAngle(menu->GetCurrentRotation()), 270.0f, 2.0f) << "settling a slot on";

    PressBack();
    EXPECT_EQ(events, (std::vector<std::string>{"Opened RECEPTION", "Closed RECEPTION"}));
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    EXPECT_EQ(Rig().CurrentCameraTarget(), tree);
    EXPECT_FALSE(Rig().IsZoomedIn());
}

// Opens dials of 1 to 10 records and checks the filling up to eight, the first button on top and
// the directions in which a drag is accepted.
TEST_F(RadialMenusInTheGame, ADialHasEightSlotsAndTurnsOnlyTowardsRealButtons) {
    struct Case {
        int records;
        int cached;
        std::string current;
        bool clockwise, anticlockwise;
    };
    // Up to eight records give eight buttons: 3 records leave 5 placeholders, while 10 need none.
    // With 2 records B0 is on top and has a neighbour on one side, so the ring turns one way.
    const Case cases[] = {
        {1, 8, "B0", false, false}, {2, 8, "B0", true, false},  {3, 8, "B1", true, true},
        {8, 8, "B1", true, true},   {10, 10, "B0", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        RadialMenu& menu = OpenDial("Test", c.records);
        const std::vector<RadialButton*> buttons = menu.Buttons();
        EXPECT_EQ(static_cast<int>(buttons.size()), c.cached);
        EXPECT_EQ(static_cast<int>(menu.GetActiveRadialButtons().size()), c.records);
        // Placeholders follow the real buttons in the list, so the check starts at the number of
        // records.
        for (std::size_t i = static_cast<std::size_t>(c.records); i < buttons.size(); ++i) {
            EXPECT_EQ(Name(buttons[i]), "");
            EXPECT_FLOAT_EQ(buttons[i]->Backing()->GetColour().a, 0.5f) << "a placeholder";
        }
        EXPECT_EQ(Name(menu.CurrentButton()), c.current);
        // From three records on, the ring starts turned by one slot, 360 - 45 = 315; with fewer it
        // stays at 0.
        EXPECT_NEAR(RadialMenu::NormaliseAngle(menu.GetCurrentRotation()), c.records >= 3 ? 315.0f : 0.0f,
                    2.0f)
            << "settling on a slot";
        for (const auto& [dx, allowed] :
             {std::pair{10.0f, c.clockwise}, std::pair{-10.0f, c.anticlockwise}}) {
            // A drag of 10 to the right asks for a clockwise turn and one to the left for the
            // opposite; a turn towards a placeholder leaves the velocity at zero.
            auto begin = At(500.0f);
            menu.HandleOnBeginDragging(begin);
            auto move = At(500.0f + dx);
            menu.HandleOnDragging(move);
            EXPECT_EQ(menu.AngularVelocity() != 0.0f, allowed) << dx;
            menu.HandleOnEndDragging(move);
            // Sets the ring to its present angle, so the first drag leaves no turn behind for the
            // second. The frame of zero length applies this without moving time on.
            menu.SetCustomRotation(menu.GetCurrentRotation()); // stays where it was
            RunFrames(1, 0.0f);
        }
        Menus().CloseAllMenus();
        RunFrames(1, kFrame);
    }
}

// Ten records share eight slots, so buttons change slots as the ring turns. The test reads which
// button sits in a slot and makes jumps of two slots within one frame.
TEST_F(RadialMenusInTheGame, TenButtonsScrollWithoutEndAndATwoSlotJumpCountsInFull) {
    RadialMenu& menu = OpenDial("Test", 10);
    // Finds the button by its parent slot. Adding 8 keeps the index from going negative: slot 0
    // with offset -1 gives 7.
    const auto slotName = [&](int offset) {
        for (RadialButton* button : menu.Buttons())
            if (button->GetSceneObject().GetParent() ==
                menu.ButtonsObject()->GetChild(
                    static_cast<std::size_t>((menu.CurrentSlot() + offset + 8) % 8)))
                return Name(button);
        return std::string("-");
    };
    EXPECT_EQ(slotName(0), "B0");
    // The list closes on itself, so the last record stands next to the first.
    EXPECT_EQ(slotName(-1), "B9") << "to its right";
    EXPECT_EQ(slotName(1), "B1") << "to its left";
    // From slot 1 to slot 7 in one frame, over the seam between 0 and 7: two slots back.
    EXPECT_EQ(menu.CurrentSlot(), 1);
    // The ring rested at 315, so this is a turn of 90 degrees, two slots. Counted as one, or the
    // long way round as six, the button on top would not be B8.
    menu.SetCustomRotation(45.0f);
    RunFrames(1, kFrame);
    EXPECT_EQ(menu.CurrentSlot(), 7);
    EXPECT_EQ(slotName(0), "B8");
    // Another 90 degrees without the seam, and again two back: from B8 to B6.
    menu.SetCustomRotation(135.0f);
    RunFrames(1, kFrame);
    EXPECT_EQ(slotName(0), "B6");
}

// Covers the ring when let go between two slots, and then the speed of a drag that is too fast and
// one that turns round.
TEST_F(RadialMenusInTheGame, AReleasedRingSnapsToTheNearestSlotAndADragIsClampedAndStopsToReverse) {
    RadialMenu& menu = OpenDial("Test", 8);
    // Slots are 45 apart, so 22.5 and 337.5 lie exactly halfway and go to the lower angle, while
    // 22.6 is just past half and goes up to 45.
    for (const auto& [from, to] :
         {std::pair{22.5f, 0.0f}, std::pair{22.6f, 45.0f}, std::pair{337.5f, 315.0f}}) {
        SCOPED_TRACE(from);
        menu.SetCustomRotation(from);
        RunFrames(120, kFrame);
        // An angle slightly below 360 counts as just under 0: 359.9 becomes 360.4, then 0.4, then
        // -0.1. Without the shift it would seem far from 0.
        const float angle = RadialMenu::NormaliseAngle(menu.GetCurrentRotation() + 0.5f) - 0.5f;
        EXPECT_NEAR(angle, to, 0.5f);
    }
    auto begin = At(500.0f);
    menu.HandleOnBeginDragging(begin);
    // Two moves of 500 to the left push the speed past its limit, so it stays at 720.
    for (float x : {0.0f, -500.0f}) {
        auto move = At(x);
        menu.HandleOnDragging(move);
    }
    EXPECT_FLOAT_EQ(menu.AngularVelocity(), 720.0f) << "anticlockwise, clamped";
    auto back = At(-490.0f);
    menu.HandleOnDragging(back);
    // A move of 10 the other way gives -10 and not 710, so the earlier speed is dropped before the
    // new one counts.
    EXPECT_FLOAT_EQ(menu.AngularVelocity(), -10.0f) << "stopped, then the other way";
    menu.HandleOnEndDragging(back);
}

// Opens dials of one button to see how its name becomes the label, including a name with no text
// in the language table, then a dial with no records at all.
TEST_F(RadialMenusInTheGame, TheLabelShowsTheLocalisedNameOfTheTopButtonAndNothingForAButtonOrAPlaceholder) {
    struct Case {
        std::string name;
        std::string label;
    };
    const Case cases[] = {{"HURRY", "Hurry"}, {"Zoom Button", ""}, {"hurry me", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadialMenu& menu = OpenDial("Test", 1, {c.name});
        if (c.name == "hurry me") {
            EXPECT_EQ(Name(menu.CurrentButton()), "Hurry Me") << "title-cased";
            EXPECT_TRUE(log.AnyContains("Missing localisation string with ID: Hurry Me"));
        } else {
            EXPECT_EQ(menu.LabelText()->GetText(), c.label);
        }
        Menus().CloseAllMenus();
        RunFrames(1, kFrame);
    }
    // A dial without records still has a slot on top, so the label must cope with a placeholder
    // there.
    RadialMenu& empty = OpenDial("CloseMenu", 0);
    EXPECT_EQ(empty.LabelText()->GetText(), "") << "a placeholder";
    EXPECT_TRUE(empty.GetActiveRadialButtons().empty());
}

// Piles up menus on one target and follows their size, the rule against doubles, hiding and the
// order of closing.
TEST_F(RadialMenusInTheGame, TheStackNestsClosesAndHidesItsMenusWithItsEvents) {
    RadialMenu& first = OpenDial("First", 3);
    RadialMenu& second = OpenDial("Second", 3);
    // Menus below the top shrink by the height of the stack: with two open the lower is at 1/3,
    // with three both lower ones are at 1/4.
    EXPECT_FLOAT_EQ(first.ButtonsObject()->GetChild(0)->GetTransform().GetLocalScale().x, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(second.ButtonsObject()->GetChild(0)->GetTransform().GetLocalScale().x, 1.0f);
    RadialMenu& third = OpenDial("Third", 3);
    EXPECT_FLOAT_EQ(first.ButtonsObject()->GetChild(0)->GetTransform().GetLocalScale().x, 0.25f);
    EXPECT_FLOAT_EQ(second.ButtonsObject()->GetChild(0)->GetTransform().GetLocalScale().x, 0.25f);
    EXPECT_NEAR(second.ButtonsObject()->GetChild(0)->GetTransform().GetLocalPosition().y,
                RadialMenu::RADIUS / 4.0f, 1e-3f);
    EXPECT_EQ(Menus().CurrentMenu(), &third);
    // "Second" is refused although it lies below the top, so the whole stack is looked through.
    // The same ID on another target is allowed, as the two are compared together.
    EXPECT_FALSE(Menus().CanCreateMenu("Second", *reception));
    EXPECT_TRUE(Menus().CanCreateMenu("Second", *Rig().DefaultCameraTarget()));

    Menus().HideMenus();
    EXPECT_FALSE(third.GetSceneObject().IsActiveSelf());
    // Opened during hiding, the menu joins the stack and raises its event, but stays out of sight
    // until ShowMenus.
    RadialMenu& hidden = OpenDial("Hidden", 2);
    EXPECT_FALSE(hidden.GetSceneObject().IsActiveSelf()) << "opens hidden, and says so";
    Menus().ShowMenus();
    EXPECT_TRUE(first.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(hidden.GetSceneObject().IsActiveSelf());

    Menus().CloseAllMenus();
    // Menus close from the top down. The bottom one raises the plain opened and closed events,
    // those above it the submenu ones.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Opened First", "SubMenuOpened Second", "SubMenuOpened Third",
                                        "SubMenuOpened Hidden", "SubMenuClosed Hidden", "SubMenuClosed Third",
                                        "SubMenuClosed Second", "Closed First"}));
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
    EXPECT_EQ(Menus().CurrentSlot(), nullptr);
}

// Closes the upper menu by call and then uses the back key, to see that the closed menu does not
// swallow the key.
TEST_F(RadialMenusInTheGame, TheBackKeyInTheFrameAfterAMenuClosedReachesTheNewTop) {
    OpenDial("Lower", 3);
    OpenDial("Upper", 3);
    Menus().CloseMenu(true);
    EXPECT_EQ(events.back(), "SubMenuClosed Upper");
    RunFrames(1, kFrame); // the closed menu goes at this frame's end
    PressBack();
    EXPECT_EQ(events.back(), "Closed Lower");
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
}

// The listener closes the stack while the opening is still being announced, so the manager must
// bear losing the menu inside its own event.
TEST_F(RadialMenusInTheGame, AListenerMayCloseEveryMenuWhenOneOpens) {
    // Subscribed after the fixture's recorder, so "Opened" is noted before this one closes the
    // menu.
    Menus().OnOpened.Subscribe([this](RadialMenu&) { Menus().CloseAllMenus(); });
    OpenDial("Brief", 3);
    EXPECT_EQ(events, (std::vector<std::string>{"Opened Brief", "Closed Brief"}))
        << "the closing listener runs inside the opening";
    EXPECT_EQ(Menus().CurrentMenu(), nullptr);
    // With the stack empty, the back key adds no event, so nothing of the closed menu is still
    // listening.
    PressBack();
    EXPECT_EQ(events.size(), 2u);
}

// Raises the flight events by hand, without a flight, and checks that the menus follow them.
TEST_F(RadialMenusInTheGame, AGuestTakingOffClosesItsMenusAndItsLandingReopensThem) {
    BirdEntity& bird = *Main<BirdEntityManager>().GetBirds().front();
    OpenDial("Guest", 2);
    // The dial was opened on the reception, so the guest is tied to it here; that tie makes the
    // take-off close it.
    Menus().SetTargetBird(&bird);
    bird.OnBeginFlight.Raise(bird);
    EXPECT_EQ(events, (std::vector<std::string>{"Opened Guest", "Closed Guest", "Opened CloseMenu"}));
    ASSERT_NE(Menus().CurrentMenu(), nullptr);
    EXPECT_EQ(Menus().CurrentMenu()->Target.Get(), &bird.GetSceneObject()) << "the empty menu on the flyer";
    // Stacked on the flyer's empty menu, so the landing has two menus to clear before the guest's
    // own opens.
    OpenDial("Landing", 2);
    bird.OnFlownIn.Raise(bird);
    EXPECT_EQ(events.back(), "Opened BirdHurry") << "every menu closed, then the guest's own";
    EXPECT_EQ(Menus().MenuCount(), 1u);
    EXPECT_EQ(Menus().TargetBird(), &bird);
}

// A full-screen menu and a dial both bear on whether world taps are let through. Neither opening
// nor closing a dial may lift the block that the full-screen menu has set.
TEST_F(RadialMenusInTheGame, ADialLeavesWorldTapsBlockedByAFullScreenMenu) {
    MainMenu& main = Main<MainMenu>();
    UIManager& ui = Main<UIManager>();
    main.ChangeActiveMenu(Menu::Settings);
    ASSERT_NE(main.ActiveMenu(), nullptr);
    ASSERT_FALSE(ui.AreNonARTapsAllowed());
    OpenDial("Under", 2);
    EXPECT_FALSE(ui.AreNonARTapsAllowed());
    Menus().CloseAllMenus();
    EXPECT_FALSE(ui.AreNonARTapsAllowed());
    // Asking for the menu that is already active closes it, and with it goes the block.
    main.ChangeActiveMenu(Menu::Settings);
    OpenDial("Free", 2);
    EXPECT_TRUE(ui.AreNonARTapsAllowed());
}

TEST_F(RadialMenusInTheGame, AButtonShowsItsPriceOnlyWhileSelectedAndFlashesOnTime) {
    RadialMenu& menu = OpenDial("Hurry", 2, {"HURRY", "BIRDINFO"});
    // The update runs with the menu's frames, so the price is set again and again; its plate must
    // still stay hidden when another button is on top.
    menu.SetUpdate([](RadialMenu& m) { m.GetButtonByName("HURRY")->SetQuantityTupleText("3", "_HC"); });
    RunFrames(2, kFrame);
    // The name is given in small letters here, so the lookup does not mind the case.
    RadialButton& hurry = *menu.GetButtonByName("hurry");
    ASSERT_NE(hurry.QuantityPlate(), nullptr);
    EXPECT_TRUE(hurry.QuantityPlate()->IsActiveSelf());
    EXPECT_EQ(hurry.QuantityText()->GetText(), "<sprite index=1>3");
    // One slot of 45 degrees brings the next button up.
    menu.SetCustomRotation(-45.0f); // the second button to the top
    RunFrames(2, kFrame);
    EXPECT_EQ(Name(menu.CurrentButton()), "BIRDINFO");
    EXPECT_FALSE(hurry.QuantityPlate()->IsActiveSelf());

    RadialButton& info = *menu.GetButtonByName("BIRDINFO");
    // Two pulses after a wait of half a second. Frame 29 is at 0.48 seconds, still in the wait;
    // frame 45 is at 0.75, the peak of the first pulse; frame 105 is at 1.75, when both are over.
    info.FlashButton(2, 0.5f);
    RunFrames(29, kFrame);
    EXPECT_FLOAT_EQ(info.GetTransform().GetLocalScale().x, 1.0f) << "still waiting";
    RunFrames(16, kFrame);
    EXPECT_NEAR(info.GetTransform().GetLocalScale().x, 1.4f, 0.01f) << "the first pulse's top";
    RunFrames(60, kFrame);
    EXPECT_FLOAT_EQ(info.GetTransform().GetLocalScale().x, 1.0f);

    // A tap on the top button runs its record's action.
    TapControl(menu.CurrentButton()->GetSceneObject());
    EXPECT_EQ(taps, std::vector<std::string>{"BIRDINFO"});
}

// Gives a button a plant to follow and reads its ring, first with the plant's own growing time and
// then with none.
TEST_F(RadialMenusInTheGame, APlantButtonFillsItsRingByTheHarvestsAndAPlantWithoutGrowingTimeIsFull) {
    PlantEntity& plant = *Main<PlantEntityManager>().GetPlants().front();
    std::vector<RadialMenuButtonData> records;
    records.emplace_back(plant.DataID(), "PLANT", nullptr, std::nullopt, QuantityTuple("_HC", 2), "", false,
                         true, 0, &plant);
    RadialMenu* menu = Menus().GetNewInfiniteRadialMenu("Plant", std::move(records), *reception);
    RunFrames(2, kFrame);
    Engine::Image& ring = *menu->GetButtonByName("PLANT")->ProgressTimer();
    EXPECT_TRUE(ring.IsEnabled());
    EXPECT_GE(ring.GetFillAmount(), 0.0f);
    EXPECT_LE(ring.GetFillAmount(), 1.0f);
    // A growing time of zero would leave the share of time passed without a divisor, so such a
    // plant counts as full.
    plant.Data.timeHarvests = 0.0f;
    RunFrames(1, kFrame);
    EXPECT_FLOAT_EQ(ring.GetFillAmount(), 1.0f);
}

TEST_F(RadialMenusInTheGame, ASpriteArrivingAfterItsDialClosedIsDropped) {
    // Errors from the start of the game are counted first, so the comparison below covers this
    // dial's life alone.
    const std::size_t errors = log.Messages(Engine::LogLevel::Error).size();
    OpenDial("Brief", 3);
    Menus().CloseAllMenus();
    RunFrames(30, kFrame);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error).size(), errors);
}

// Compares the camera's distance and height with the values expected for the tree and for guests
// of different size, then offers the rig two targets it must turn down.
TEST_F(RadialMenusInTheGame, TheRigFramesTreesAndGuestsAndKeepsItsTargetForAnUnfitOne) {
    // The tree "003": 3 units away, the anchor 1.2 above its focus point, whatever the focus says.
    Engine::SceneObject& tree = *Rig().DefaultCameraTarget();
    Engine::Transform& camera = Engine::Camera::GetMain()->GetTransform();
    EXPECT_NEAR(camera.GetLocalPosition().z, -3.0f, 1e-4f);
    EXPECT_NEAR(Rig().GetTransform().GetPosition().y, tree.GetTransform().GetPosition().y + 1.2f, 1e-4f);

    for (BirdEntity* bird : Main<BirdEntityManager>().GetBirds()) {
        const float size = static_cast<float>(bird->Data.Size);
        SCOPED_TRACE(bird->DataID());
        Rig().SetCameraTarget(&bird->GetSceneObject(), false, true);
        ASSERT_TRUE(RunUntil([&] { return Settled(); }));
        // Sizes from 11 to 64 are spread over 0 to 1. Size 11 gives a distance of 0.25 and a
        // height of 0.04, size 64 gives 0.85 and 0.12.
        const float t = (size - 11.0f) / 53.0f;
        EXPECT_NEAR(camera.GetLocalPosition().z, -(0.25f + 0.6f * t), 1e-4f);
        EXPECT_NEAR(Rig().GetTransform().GetPosition().y,
                    bird->GetTransform().GetPosition().y + 0.04f + 0.08f * t, 1e-4f);
    }
    Engine::SceneObject* target = Rig().CurrentCameraTarget();
    // Nothing at all and an object with no components are both refused with a message, and the
    // last guest stays the target.
    Rig().SetCameraTarget(nullptr, false, false);
    Engine::SceneObject* bare = Engine::SceneObject::Create("Bare");
    Rig().SetCameraTarget(bare, false, false);
    EXPECT_EQ(Rig().CurrentCameraTarget(), target);
    EXPECT_TRUE(log.AnyContains("The camera cannot target nothing"));
    EXPECT_TRUE(log.AnyContains("The camera cannot target Bare"));
}

// Checks where the glide ends for four distances, then breaks off one glide with another to see
// where the second starts.
TEST_F(RadialMenusInTheGame, TheDepthOfFieldGlidesToTheTargetsDistanceInASecond) {
    auto& effect =
        *Rig().GetSceneObject().FindChild("PostProcessingObject")->GetComponent<PostProcessorEffect>();
    auto& depth = *effect.GetComponent<Engine::PostProcessVolume>()->GetDepthOfField();
    struct Case {
        float distance, focus, aperture, focal;
    };
    // Values run in a straight line from distance 0.25 to 5, and on beyond it. For 7, t = 6.75 /
    // 4.75 = 1.421, so the focus is 0.15 + 0.85 * 1.421 = 1.358, and the focal length 20 + 40 *
    // 1.421 = 76.8 becomes 77.
    for (const Case& c : {Case{5.0f, 1.0f, 25.0f, 60.0f}, Case{0.25f, 0.15f, 10.0f, 20.0f},
                          Case{2.625f, 0.575f, 17.5f, 40.0f}, Case{7.0f, 1.3578947f, 31.315790f, 77.0f}}) {
        SCOPED_TRACE(c.distance);
        effect.TryZoomFocus(c.distance);
        // Two frames more than a second, so rounding in the summed steps cannot leave the glide
        // unfinished.
        RunFrames(62, kFrame);
        EXPECT_FALSE(effect.IsFocusing());
        EXPECT_NEAR(depth.focusDistance, c.focus, 1e-4f);
        EXPECT_NEAR(depth.aperture, c.aperture, 1e-3f);
        EXPECT_FLOAT_EQ(depth.focalLength, c.focal);
    }
    EXPECT_TRUE(log.AnyContains("aperture17.5, focalLength40, cameraDist2.625"));
    effect.TryZoomFocus(5.0f); // from 7's values
    RunFrames(30, kFrame);
    // Begins halfway through the other glide, at about 1.179. The new one starts from that value
    // and takes a full second, so after 30 frames the focus is near (1.179 + 0.15) / 2 = 0.664.
    effect.TryZoomFocus(0.25f);
    const float halfWay = depth.focusDistance;
    EXPECT_NEAR(halfWay, (1.3578947f + 1.0f) / 2.0f, 0.02f);
    RunFrames(30, kFrame);
    EXPECT_NEAR(depth.focusDistance, (halfWay + 0.15f) / 2.0f, 0.02f) << "half of its own second";
    RunFrames(32, kFrame);
    EXPECT_NEAR(depth.focusDistance, 0.15f, 1e-4f);
}

} // namespace
