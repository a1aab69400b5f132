// The soft guidance's target finders over the running game of the demo world: a guidance manager of the
// test's own, given the main scene's menus, panels and registries, asked for each kind of target while
// the test opens dials, menus and markers and moves guests and slots into the states that matter.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/data/BirdData.h"
#include "core/data/DataEnums.h"
#include "core/data/DataManager.h"
#include "core/data/ShopItemData.h"
#include "core/data/WorldObjectInstances.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/TimeManager.h"
#include "engine/runtime/UtcClock.h"
#include "engine/ui/Button.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "interaction/panels/CleaningConfirmationPanel.h"
#include "interaction/radial/RadialButton.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuButtonData.h"
#include "interaction/radial/RadialMenuManager.h"
#include "tutorial/SoftGuidanceArrow.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSoftGuidanceManager.h"
#include "ui/effects/AttentionMarker.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/FAQExpandedPanel.h"
#include "ui/framework/MainMenu.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/NewSpeciesButton.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/screens/CraftingInformationPanel.h"
#include "ui/screens/DeliveryInformationPanel.h"
#include "ui/screens/MarketingInformationPanel.h"
#include "ui/screens/VIPInfoPanel.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/PlantEntityManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace {

using namespace Quillmere;
using Kind = GuidanceTargetType;

// Seconds per frame at 60 frames a second, so RunFrames(30, kFrame) is half a second of game time.
constexpr float kFrame = 1.0f / 60.0f;

// Each test starts from the demo world with its guests at rest and a guidance manager that has
// been given the scene's own objects. Tests change the state of those objects directly, ask
// through Find, and compare the transform they get with the one the object itself reports.
class SoftGuidanceFindersInTheGame : public AppTests::GameFixture {
protected:
    // The order matters: the world is loaded first, then the clock is held and the guests put to
    // rest, then the flights under way are waited out, and only then is the manager built. A
    // failed ASSERT here makes the framework skip the test's body.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
        // The guests rest, with the clock held, so that none flies off and replaces the test's dials.
        Engine::UtcClock::Set(Engine::UtcClock::Now());
        for (BirdEntity* bird : Main<BirdEntityManager>().GetBirds()) {
            bird->Instance->IsOnCooldown = true;
            // Stamped after the clock is held, so the cooldown starts at the held moment and no
            // time passes on it.
            bird->Instance->LastHarvestTime = TimeManager::GetCurrentTimeStamp();
        }
        // A guest already in the air when the cooldown was set still has to land, so the wait goes
        // on until none is flying.
        ASSERT_TRUE(RunUntil([&] {
            for (BirdEntity* bird : Main<BirdEntityManager>().GetBirds())
                if (bird->InFlight()) return false;
            return true;
        }));
        // Sits on a scene object of its own, so Find asks this manager and not one the game may be
        // running. Initialize hands it the very instances the tests open and change, which is why
        // a change made by a test shows in the next Find.
        guidance = Engine::SceneObject::Create("FinderGuidance")->AddComponent<TutorialSoftGuidanceManager>();
        guidance->Initialize(Main<TutorialManager>(), Main<BirdEntityManager>(), Main<PlantEntityManager>(),
                             Main<TreeSlotManager>(), Main<FurnitureEntityManager>(), Main<DataManager>(),
                             Main<SoftGuidanceArrow::Factory>(), Menus(), Main<MainMenuButtonsHUD>(),
                             Main<MainMenu>(), Main<DeliveryMenuRefactor>(), Main<CraftingMenuRefactor>(),
                             Main<PhotoCameraMenu>(), Main<BirdPlacementPanel>(),
                             Main<ReservationMenuRefactor>(), Main<DeliveryInformationPanel>(),
                             Main<CraftingInformationPanel>(), Main<AdvertisingMenuRefactor>(),
                             Main<MarketingInformationPanel>(), Markers(), Main<Guestbook>(),
                             Main<CleaningConfirmationPanel>(), Main<NewSpeciesButton>(),
                             Main<SettingsMenu>(), Main<VIPInfoPanel>(), World(), Main<GameTreeManager>(),
                             Main<FAQExpandedPanel>(), Main<PrioritizedStartManager>());
    }

    // A missing finder is recorded as a failure before null is returned. Without that, the many
    // checks that expect null would pass for a kind that has no finder at all. Exceptions from the
    // finder are let through, which the bad data test relies on.
    Engine::Transform* Find(Kind kind, const std::string& id = "") {
        auto finder = guidance->GetTargetFunc(kind);
        if (!finder) {
            ADD_FAILURE() << "no finder for kind " << static_cast<int>(kind);
            return nullptr;
        }
        return finder(id);
    }
    RadialMenuManager& Menus() { return Main<RadialMenuManager>(); }
    AttentionMarkerManager& Markers() { return Main<AttentionMarkerManager>(); }
    DataManager& Data() { return Main<DataManager>(); }
    // Falls back to the id itself when the item has no name, so a button can still be made and
    // looked for.
    std::string NameOf(const std::string& id) { return Data().GetNameOfItem(id).value_or(id); }
    // The object as the guidance points at it: through its attention marker when it has one.
    Engine::Transform* Marked(Engine::Component& found) {
        // The marker is looked up on each call, so the result follows markers that were created or
        // destroyed in the meantime.
        AttentionMarker* marker = Markers().GetAttentionMarkerForTarget(found.GetSceneObject());
        return marker ? &marker->GetTransform() : &found.GetTransform();
    }
    // Returns the first guest with that data id. Since it hands out a reference there is no null
    // to return, so a missing guest throws, which ends the test as failed.
    BirdEntity& Bird(const std::string& dataID) {
        for (BirdEntity* bird : Main<BirdEntityManager>().GetBirds())
            if (bird->DataID() == dataID) return *bird;
        throw std::runtime_error("the demo world has no guest " + dataID);
    }
    // A dial on the guest with one button of each name, the guest the menus' target.
    RadialMenu& OpenDial(BirdEntity& bird, const std::vector<std::string>& names) {
        // The target is set before the dial opens, because the camera kind answers only for the
        // menus' current guest.
        Menus().SetTargetBird(&bird);
        std::vector<RadialMenuButtonData> records;
        // Only the name matters to the finders. The callbacks do nothing, so these buttons have no
        // effect on the world.
        for (const std::string& name : names)
            records.emplace_back(
                "_I_radial_info", name, [] {}, std::nullopt, std::nullopt, "", false, false, 0, nullptr);
        Menus().GetNewInfiniteRadialMenu("FinderDial", std::move(records), bird.GetSceneObject());
        // Gives the dial ten frames to open before the current menu is read. If there is still
        // none, the helper throws rather than return a reference to nothing.
        RunFrames(10, kFrame);
        RadialMenu* menu = Menus().CurrentMenu();
        if (!menu) throw std::runtime_error("no dial open");
        return *menu;
    }
    // The half second lets the closing finish, so that the next dial or check does not meet the
    // old one.
    void CloseAll() {
        Menus().CloseAllMenus();
        RunFrames(30, kFrame);
    }
    // Also closes: Menu::None leaves no main menu open. The half second lets the old menu go and
    // the new one come up before a test asks about either.
    void OpenMenu(Menu menu) {
        Main<MainMenu>().ChangeActiveMenu(menu);
        RunFrames(30, kFrame);
    }
    // Null when the dial has no such button. As an expected value that null would match a finder
    // that found nothing, so the first radial test asserts it away.
    static Engine::Transform* ButtonOf(const RadialMenu& menu, const std::string& name) {
        RadialButton* button = menu.GetButtonByName(name);
        return button ? &button->GetTransform() : nullptr;
    }
    // A step after the arrival with an item to bring, or with none.
    static std::int32_t StepWith(const BirdEntity& bird, bool item) {
        for (std::int32_t step = 1; step < static_cast<std::int32_t>(bird.StepCount()); ++step)
            if (bird.DoesHappinessStepInvolveItems(step) == item) return step;
        return -1;
    }

    TutorialSoftGuidanceManager* guidance = nullptr;
};

TEST_F(SoftGuidanceFindersInTheGame, RadialKindsFindTheTopMenusButtonByNameAndNothingWithNoMenuOpen) {
    struct Case {
        Kind kind;
        std::string id;
        std::string button; // "" when nothing is found
    };
    // The dial's buttons carry display names, so the expected ones are read from the records
    // instead of being written out here.
    const std::string species = Data().GetBirdDataByID("_B016")->name;
    const std::string vip = Data().GetVIPItemDataByID("_V001")->name;
    // Kinds that take an id turn it into the button's name, while the others look for a fixed name
    // and are asked with no id. CAMERA stands on the dial for both camera rows, so the _B003 row
    // fails on the guest and not for want of a button.
    const std::vector<Case> cases{
        {Kind::RadialMenuPlant, "_S001", NameOf("_S001")},
        {Kind::RadialMenuBird, "_B016", species},
        {Kind::RadialMenuBird, "_V001", vip},
        {Kind::RadialMenuBird, "_C001", "-"}, // an item of another kind
        {Kind::RadialMenuBirds, "", "BIRDS"},
        {Kind::RadialMenuFurniture, "_F001", NameOf("_F001")},
        {Kind::RadialMenuUnlock, "", "UNLOCKBUT"},
        {Kind::RadialMenuCamera, "_B016", "CAMERA"},
        {Kind::RadialMenuCamera, "_B003", ""}, // not the menus' guest
        {Kind::RadialMenuAmenityVisit, "_F007", NameOf("_F007")},
        {Kind::RadialMenuNests, "", "NESTS"},
        {Kind::RadialMenuBirdHurry, "", "HURRY"},
        {Kind::RadialMenuCleanNest, "", "CLEANNEST"},
        {Kind::RadialMenuFAQButton, "", "HELPNAME"},
    };
    // One dial carries the buttons of all the rows, so a finder has to pick by name and cannot
    // succeed by taking whatever button is there.
    std::vector<std::string> names;
    for (const Case& c : cases)
        if (!c.button.empty()) names.push_back(c.button);
    RadialMenu& dial = OpenDial(Bird("_B016"), names);

    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << " " << c.id);
        Engine::Transform* expected = c.button.empty() ? nullptr : ButtonOf(dial, c.button);
        // Without this check a button missing from the dial would give a null expectation, and a
        // finder that found nothing would pass.
        if (!c.button.empty()) {
            ASSERT_NE(expected, nullptr);
        }
        EXPECT_EQ(Find(c.kind, c.id), expected);
    }
    ASSERT_NE(dial.CloseButtonTransform(), nullptr);
    EXPECT_EQ(Find(Kind::RadialCloseButton), dial.CloseButtonTransform());

    // Closes the dial, after which only the kinds and ids of the table are used again, not the
    // dial or its buttons.
    CloseAll();
    ASSERT_EQ(Menus().CurrentMenu(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "closed: kind " << static_cast<int>(c.kind) << " " << c.id);
        EXPECT_EQ(Find(c.kind, c.id), nullptr);
    }
    // Left out of the table because its answer while open depends on the guest's happiness step,
    // which the harvest test sets up; with no menu open it is null like the rest.
    EXPECT_EQ(Find(Kind::RadialMenuBirdHarvest, "_B016"), nullptr);
    EXPECT_EQ(Find(Kind::RadialCloseButton), nullptr);
}

TEST_F(SoftGuidanceFindersInTheGame, HarvestPointsAtTheWantedItemElseAtSleepThenWakeThenCheckout) {
    BirdEntity& guest = Bird("_B016");
    // A step that needs no item leaves the finder nothing to look for by name, which brings the
    // order of SLEEP, WAKE and CHECKOUT into play.
    guest.Instance->HappinessStep = StepWith(guest, false);
    ASSERT_TRUE(guest.CurrentHappinessItems().IsEmpty());
    struct Case {
        std::vector<std::string> buttons;
        std::string found; // "" for none
    };
    // The buttons are listed against the order of preference. With CHECKOUT, WAKE and SLEEP on the
    // dial the answer is SLEEP, the last one, so taking the first button that fits would fail.
    // INFO alone gives nothing.
    for (const Case& c : {Case{{"CHECKOUT", "WAKE", "SLEEP"}, "SLEEP"}, Case{{"CHECKOUT", "WAKE"}, "WAKE"},
                          Case{{"CHECKOUT", "INFO"}, "CHECKOUT"}, Case{{"INFO"}, ""}}) {
        SCOPED_TRACE(c.buttons.size());
        // Each round needs a dial of its own, closed again at the end, since both the finder and
        // ButtonOf read the dial that is open.
        RadialMenu& dial = OpenDial(guest, c.buttons);
        EXPECT_EQ(Find(Kind::RadialMenuBirdHarvest, "_B016"),
                  c.found.empty() ? nullptr : ButtonOf(dial, c.found));
        EXPECT_EQ(Find(Kind::RadialMenuBirdHarvest, "_B003"), nullptr) << "another species";
        CloseAll();
    }

    guest.Instance->HappinessStep = StepWith(guest, true);
    const std::string item = guest.CurrentHappinessItems().id;
    ASSERT_FALSE(guest.CurrentHappinessItems().IsEmpty());
    // SLEEP is put on the dial as well, and first, to show that the wanted item's button goes
    // before it.
    RadialMenu& dial = OpenDial(guest, {"SLEEP", NameOf(item)});
    EXPECT_EQ(Find(Kind::RadialMenuBirdHarvest, "_B016"), ButtonOf(dial, NameOf(item)));
    CloseAll();
}

TEST_F(SoftGuidanceFindersInTheGame, PlantSlotsAreNeverLockedWhileFurnitureAndNamedSlotsMayBe) {
    std::vector<TreeSlotEntity*> freePlant, freeFurniture;
    for (TreeSlotEntity* slot : Main<TreeSlotManager>().GetSlots()) {
        // Occupied slots are passed over, so both lists hold free slots only, in the manager's
        // order.
        if (slot->IsOccupied()) continue;
        if (slot->Type == TreeSlotType::Plant) freePlant.push_back(slot);
        if (slot->Type == TreeSlotType::Furniture) freeFurniture.push_back(slot);
    }
    ASSERT_FALSE(freePlant.empty());
    if (freeFurniture.empty()) { // every nest slot of the demo world is taken: one stands free
        // The second half of the condition ends the search after one slot, so the others stay
        // taken.
        for (TreeSlotEntity* slot : Main<TreeSlotManager>().GetSlots())
            if (slot->Type == TreeSlotType::Furniture && freeFurniture.empty()) {
                slot->SetIsOccupied(false);
                freeFurniture.push_back(slot);
            }
    }
    ASSERT_FALSE(freeFurniture.empty());
    // With all the free slots of both types locked, the only difference left between the two kinds
    // is whether a lock counts: it rules out a plant slot but not a furniture slot.
    for (TreeSlotEntity* slot : freePlant)
        slot->Lock();
    for (TreeSlotEntity* slot : freeFurniture)
        slot->Lock();
    EXPECT_EQ(Find(Kind::UnoccupiedPlantSlot), nullptr) << "every free plant slot locked";
    // The first free slot in the manager's order is the one expected.
    EXPECT_EQ(Find(Kind::UnoccupiedFurnitureSlot), Marked(*freeFurniture.front())) << "locked, still found";
    ASSERT_NE(freeFurniture.front()->Data(), nullptr);
    // A slot is named by the id of its record, so the record is checked for null first. An id that
    // no slot has gives null and does not throw.
    EXPECT_EQ(Find(Kind::LockedSlot, freeFurniture.front()->Data()->id), Marked(*freeFurniture.front()));
    EXPECT_EQ(Find(Kind::LockedSlot, "_T999"), nullptr);

    // The last slot is unlocked rather than the first, so where there are several the finder has
    // to go past the locked ones to reach it.
    freePlant.back()->Unlock();
    EXPECT_EQ(Find(Kind::UnoccupiedPlantSlot), Marked(*freePlant.back()));
}

TEST_F(SoftGuidanceFindersInTheGame, GuestsArePointedAtThroughTheirMarkersAndTheReceptionDirectly) {
    BirdEntity& first = Bird("_B016");
    BirdEntity& vip = Bird("_B004");
    BirdEntity& third = Bird("_B003");
    // The order of the guests is part of the test: where several guests fit, the first in this
    // list is expected.
    ASSERT_EQ(Main<BirdEntityManager>().GetBirds(), (std::vector<BirdEntity*>{&first, &vip, &third}));
    // The VIP becomes the only guest off cooldown, as SetUp put all of them to rest. It also gets
    // a step that needs an item, which makes it the one guest that wants something.
    vip.Instance->IsOnCooldown = false;
    vip.Instance->HappinessStep = StepWith(vip, true);
    const std::string wanted = vip.CurrentHappinessItems().id;
    TreeSlotEntity* reception = Main<GameTreeManager>().Reception();
    ASSERT_NE(reception, nullptr);

    struct Case {
        Kind kind;
        std::string id;
        BirdEntity* found;
    };
    // The id is read differently by kind. Entity with _V001 finds the guest _B004, but the
    // cooldown kind finds nothing for a VIP id, and for a species id it gives whichever guest is
    // off cooldown: _B003 is asked for and _B004 is the answer.
    const std::vector<Case> cases{
        {Kind::Entity, "_B016", &first},
        {Kind::Entity, "_V001", &vip},
        {Kind::EntityNotOnCooldown, "_B003", &vip}, // any species
        {Kind::EntityNotOnCooldown, "_V001", nullptr},
        {Kind::BirdWantingAmenity, wanted, &vip},
        {Kind::NonAmenityBirdThatCanBeHurried, "", &first},
    };
    // Runs the same table with and without markers. The flag says which is expected, so a marker
    // left over or not created is caught here and not mistaken for a wrong finder. A failed ASSERT
    // leaves only this lambda, and the test goes on.
    const auto check = [&](bool marked) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << (marked ? "marked: " : "") << static_cast<int>(c.kind) << " " << c.id);
            Engine::Transform* expected = nullptr;
            if (c.found) {
                AttentionMarker* marker = Markers().GetAttentionMarkerForTarget(c.found->GetSceneObject());
                ASSERT_EQ(marker != nullptr, marked);
                expected = marker ? &marker->GetTransform() : &c.found->GetTransform();
            }
            EXPECT_EQ(Find(c.kind, c.id), expected);
        }
    };
    // The game may have put markers up by itself while it ran, so they are removed before the pass
    // that expects none.
    for (BirdEntity* bird : {&first, &vip, &third})
        Markers().DestroyAttentionMarker(bird->GetSceneObject());
    Markers().DestroyAttentionMarker(reception->GetSceneObject());
    check(false);
    EXPECT_EQ(Find(Kind::Reception), &reception->GetTransform());

    // The same guests must now be found through their markers. The reception gets one too, so that
    // the next check shows its marker being passed over.
    for (BirdEntity* bird : {&first, &vip, &third})
        Markers().CreateAttentionMarker(bird->GetSceneObject(), AttentionMarkerType::FeedBird);
    Markers().CreateAttentionMarker(reception->GetSceneObject(), AttentionMarkerType::CheckInBird);
    check(true);
    EXPECT_EQ(Find(Kind::Reception), &reception->GetTransform()) << "never through its marker";

    // The item is still wanted, but a guest on cooldown no longer counts.
    vip.Instance->IsOnCooldown = true;
    EXPECT_EQ(Find(Kind::BirdWantingAmenity, wanted), nullptr) << "on cooldown";
    // The first two guests are given a visit and the third has its own cleared, so the third is
    // the first in order without one. The markers from above still stand, hence Marked.
    first.Instance->FurnitureVisitID = vip.Instance->FurnitureVisitID = "an amenity";
    third.Instance->FurnitureVisitID.clear();
    EXPECT_EQ(Find(Kind::NonAmenityBirdThatCanBeHurried), Marked(third)) << "the first visits an amenity";
}

TEST_F(SoftGuidanceFindersInTheGame, FurnitureAndPlantsByTheirState) {
    FurnitureEntity* spent = nullptr;
    // Goes through all the pieces without stopping, so with several of this id the last one would
    // be kept.
    for (FurnitureEntity* piece : Main<FurnitureEntityManager>().GetFurniture())
        if (piece->DataID() == "_F001") spent = piece;
    ASSERT_NE(spent, nullptr);
    // Both conditions are needed for the check below: the piece has to be a nest, and nobody may
    // be in it.
    ASSERT_TRUE(spent->IsNest());
    ASSERT_TRUE(spent->IsEmpty());
    EXPECT_EQ(Find(Kind::UnoccupiedNest), Marked(*spent));
    EXPECT_EQ(Find(Kind::Entity, "_F001"), Marked(*spent));
    EXPECT_EQ(Find(Kind::NestWithNoCharges, "_F001"), nullptr) << "a charge left";
    // Using up all the charges is the only change between the two checks, so it alone turns null
    // into the nest.
    spent->Instance->chargesUsed = spent->Instance->totalCharges;
    EXPECT_EQ(Find(Kind::NestWithNoCharges, "_F001"), Marked(*spent));

    PlantEntity& plant = *Main<PlantEntityManager>().GetPlants().front();
    EXPECT_EQ(Find(Kind::Entity, plant.DataID()), Marked(plant));
    // The seed's record tells what the plant yields. The finder is asked for that produce, not for
    // the plant's own id.
    const SeedData* produced = Data().GetSeedDataByID(plant.DataID());
    ASSERT_NE(produced, nullptr);
    ASSERT_FALSE(produced->perHarvest.empty());
    // The waiting harvest is set by hand instead of letting the plant grow. One harvest makes it a
    // target for its produce and zero makes it none again.
    plant.Instance->NumHarvestsWaiting = 1;
    EXPECT_EQ(Find(Kind::PlantThatGeneratesItem, produced->perHarvest.front().id), Marked(plant));
    plant.Instance->NumHarvestsWaiting = 0;
    EXPECT_EQ(Find(Kind::PlantThatGeneratesItem, produced->perHarvest.front().id), nullptr)
        << "nothing ready";
    // For plants the flag sits on the entity itself, while for guests it is in the instance
    // record.
    plant.OnCooldown = false;
    EXPECT_EQ(Find(Kind::EntityNotOnCooldown, "_S001"), Marked(plant));
    plant.OnCooldown = true;
    EXPECT_EQ(Find(Kind::EntityNotOnCooldown, "_S001"), nullptr);
    EXPECT_EQ(Find(Kind::Entity, "_C001"), nullptr) << "an ingredient is no entity";

    // The demo world's first amenity slot holds the bath; the next stands free.
    TreeSlotEntity* freeAmenity = nullptr;
    // A slot may have no record, so that is checked before its id is read.
    for (TreeSlotEntity* slot : Main<TreeSlotManager>().GetSlots())
        if (slot->Data() && slot->Data()->id == "_T011") freeAmenity = slot;
    ASSERT_NE(freeAmenity, nullptr);
    EXPECT_EQ(Find(Kind::UnoccupiedAmenitySlot), Marked(*freeAmenity));
}

TEST_F(SoftGuidanceFindersInTheGame, MenuAndPopupKindsFindNothingWhileClosedAndTheHUDButtonsAlways) {
    struct Case {
        Kind kind;
        std::string id;
    };
    // Many of these ids are found once their menu or popup is open, as the later tests show: _B002
    // in the reservation menu, _G001 in the shop, _F007's neighbours in crafting. Null here
    // therefore comes from the closed menu and not from a bad id.
    for (const Case& c : std::vector<Case>{{Kind::BirdPlacement, "_B002"},
                                           {Kind::DeliveryBuyButton, "_G001"},
                                           {Kind::CraftButton, "_F001"},
                                           {Kind::AdvertisementPurchaseButton, "_A001"},
                                           {Kind::CameraShutter, ""},
                                           {Kind::AdvertisementHUDButton, ""},
                                           {Kind::ReservationMenuBird, "_B002"},
                                           {Kind::DeliveryStub, "_G001"},
                                           {Kind::CraftingStub, "_F001"},
                                           {Kind::AdvertisementsButton, ""},
                                           {Kind::AdvertisementStub, "_A001"},
                                           {Kind::CraftingMenuAmenityTab, ""},
                                           {Kind::CraftingMenuFurnitureTab, ""},
                                           {Kind::GuestBookCloseButton, ""},
                                           {Kind::CleaningConfirmButton, ""},
                                           {Kind::SavePhotoButton, ""},
                                           {Kind::BirdRegionSpeciesButton, "_B016"},
                                           {Kind::BirdInfoCloseButton, ""},
                                           {Kind::FAQExpandedPanelCloseButton, ""}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(Find(c.kind, c.id), nullptr);
    }

    auto& hud = Main<MainMenuButtonsHUD>();
    hud.ShopButtonEnabled(false); // hidden, as the forced guidance hides it
    // The shop button is found although it has just been hidden: for the HUD buttons the finder
    // does not ask whether they show.
    EXPECT_EQ(Find(Kind::DeliveryHUDButton), hud.ShopMenuButton());
    EXPECT_EQ(Find(Kind::CraftingHUDButton), hud.CraftingMenuButton());
    EXPECT_EQ(Find(Kind::SettingsButton), hud.SettingsMenuButton());
    EXPECT_EQ(Find(Kind::TasksHUDButton), hud.TaskMenuButton());
    ASSERT_NE(hud.ARModeButton(), nullptr);
    EXPECT_EQ(Find(Kind::ARModeToggle), &hud.ARModeButton()->GetTransform());
    // The comparisons above would also hold if both sides were null, so the same kinds are asked
    // again for a real transform.
    for (Kind kind :
         {Kind::DeliveryHUDButton, Kind::CraftingHUDButton, Kind::SettingsButton, Kind::TasksHUDButton})
        EXPECT_NE(Find(kind), nullptr);

    auto& newSpecies = Main<NewSpeciesButton>();
    // Unlike the HUD buttons, this one is found only while its object is active, so both states
    // are set by hand.
    newSpecies.GetSceneObject().SetActive(true);
    EXPECT_EQ(Find(Kind::NewSpeciesButton), &newSpecies.GetTransform());
    newSpecies.GetSceneObject().SetActive(false);
    EXPECT_EQ(Find(Kind::NewSpeciesButton), nullptr);
}

TEST_F(SoftGuidanceFindersInTheGame, OpenMenusGiveTheirRowsAndTheCraftingTabNotShown) {
    auto& crafting = Main<CraftingMenuRefactor>();
    OpenMenu(Menu::InventoryCrafting);
    ASSERT_TRUE(crafting.IsOpen());
    // The tab kinds lead the player to the tab that is not on show. With the furniture tab up, the
    // amenity tab is found and the furniture tab is not; the second half turns this round.
    crafting.ChangeView(CraftingMenuRefactor::FURNITURE_TAB_INDEX);
    RunFrames(5, kFrame);
    EXPECT_EQ(Find(Kind::CraftingMenuAmenityTab),
              crafting.GetTabButton(CraftingMenuRefactor::AMENITY_TAB_INDEX));
    EXPECT_NE(Find(Kind::CraftingMenuAmenityTab), nullptr);
    EXPECT_EQ(Find(Kind::CraftingMenuFurnitureTab), nullptr);
    crafting.ChangeView(CraftingMenuRefactor::AMENITY_TAB_INDEX);
    RunFrames(5, kFrame);
    EXPECT_EQ(Find(Kind::CraftingMenuAmenityTab), nullptr) << "on the amenities";
    EXPECT_EQ(Find(Kind::CraftingMenuFurnitureTab),
              crafting.GetTabButton(CraftingMenuRefactor::FURNITURE_TAB_INDEX));
    // Asked while the amenity tab is up, and checked for null as well, because a missing stub
    // would make both sides equal.
    EXPECT_EQ(Find(Kind::CraftingStub, "_F007"), crafting.GetCraftingStubTransform("_F007"));
    EXPECT_NE(Find(Kind::CraftingStub, "_F007"), nullptr);

    // The menu is changed without closing the crafting menu first, so the check on the amenity tab
    // also shows that the change closes it.
    OpenMenu(Menu::Reservation);
    auto& reservations = Main<ReservationMenuRefactor>();
    ASSERT_TRUE(reservations.IsOpen());
    EXPECT_EQ(Find(Kind::CraftingMenuAmenityTab), nullptr) << "the crafting menu closed";
    EXPECT_EQ(Find(Kind::ReservationMenuBird, "_B002"), reservations.GetBirdReservationStub("_B002"));
    EXPECT_NE(Find(Kind::ReservationMenuBird, "_B002"), nullptr);
    // The menu is open this time, so null means that no reservation fits and not that the menu is
    // closed.
    EXPECT_EQ(Find(Kind::ReservationMenuBird, "_B016"), nullptr) << "no reservation of that species";
    ASSERT_NE(reservations.BuyAdvertisementButton(), nullptr);
    EXPECT_EQ(Find(Kind::AdvertisementsButton), &reservations.BuyAdvertisementButton()->GetTransform());

    OpenMenu(Menu::Shop);
    ASSERT_TRUE(Main<DeliveryMenuRefactor>().IsOpen());
    EXPECT_EQ(Find(Kind::DeliveryStub, "_G001"),
              Main<DeliveryMenuRefactor>().GetDeliveryStubTransform("_G001"));
    EXPECT_NE(Find(Kind::DeliveryStub, "_G001"), nullptr);
    EXPECT_EQ(Find(Kind::ReservationMenuBird, "_B002"), nullptr) << "the reservation menu closed";
    OpenMenu(Menu::None);
}

TEST_F(SoftGuidanceFindersInTheGame, ShowingPopupsGiveTheirButtonForTheSubjectShown) {
    auto& delivery = Main<DeliveryInformationPanel>();
    delivery.Show(std::string("_G001"));
    auto& crafting = Main<CraftingInformationPanel>();
    crafting.Show(std::string("_C001"));
    auto& marketing = Main<MarketingInformationPanel>();
    marketing.Show(std::string("_A001"));
    RunFrames(30, kFrame);
    // All three popups are up at the same time, so each finder has to read its own panel.
    ASSERT_TRUE(delivery.Showing() && crafting.Showing() && marketing.Showing());
    struct Case {
        Kind kind;
        std::string shown, other;
        Engine::Transform* button;
    };
    // Each popup is asked twice: for the subject it shows, which gives its button, and for another
    // of the same kind, which gives null even though the popup is up.
    for (const Case& c : {Case{Kind::DeliveryBuyButton, "_G001", "_G002", delivery.PurchaseButtonTransform()},
                          Case{Kind::CraftButton, "_C001", "_C002", crafting.CraftButtonTransform()},
                          Case{Kind::AdvertisementPurchaseButton, "_A001", "_A002",
                               marketing.PurchaseAdvertisementButtonTransform()}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(Find(c.kind, c.shown), c.button);
        EXPECT_EQ(Find(c.kind, c.other), nullptr) << "another subject";
    }
    // The second of game time after hiding lets a popup go before the next one is shown, here and
    // after each popup below.
    delivery.Hide();
    crafting.Hide();
    marketing.Hide();
    RunFrames(60, kFrame);

    auto& card = Main<VIPInfoPanel>();
    ASSERT_TRUE(card.ShowSubject("_B016"));
    RunFrames(30, kFrame);
    ASSERT_TRUE(card.Showing());
    EXPECT_EQ(Find(Kind::BirdInfoCloseButton), card.CloseButtonTransform());
    EXPECT_NE(Find(Kind::BirdInfoCloseButton), nullptr);
    card.Hide();
    RunFrames(60, kFrame);

    auto& help = Main<FAQExpandedPanel>();
    help.Show(FAQType::Crafting);
    RunFrames(30, kFrame);
    ASSERT_TRUE(help.Showing());
    ASSERT_NE(help.CloseButton(), nullptr);
    EXPECT_EQ(Find(Kind::FAQExpandedPanelCloseButton), &help.CloseButton()->GetTransform());
    help.Hide();
    RunFrames(60, kFrame);

    auto& cleaning = Main<CleaningConfirmationPanel>();
    FurnitureEntity* nest = Main<FurnitureEntityManager>().GetFurniture().front();
    // Cleaning is asked for a nest, so the first piece of furniture has to be one for the panel to
    // make sense.
    ASSERT_TRUE(nest->IsNest());
    cleaning.Show(*nest);
    RunFrames(30, kFrame);
    ASSERT_TRUE(cleaning.Showing());
    EXPECT_EQ(Find(Kind::CleaningConfirmButton), cleaning.CleanButtonTransform());
    EXPECT_NE(Find(Kind::CleaningConfirmButton), nullptr);
    cleaning.Hide();
    RunFrames(60, kFrame);

    auto& placement = Main<BirdPlacementPanel>();
    ReservationManager::Reservation reservation;
    // The reservation is taken from the manager, because the panel needs a real one. If none is
    // for _B002 the variable stays null, and the ASSERT stops the test before the panel is given
    // it.
    for (const auto& r : Main<ReservationManager>().GetReservations())
        if (r->birdInstance.DataID == "_B002") reservation = r;
    ASSERT_TRUE(reservation);
    placement.Show(
        reservation, [] {}, nullptr);
    // Waits for the panel's own word that it is showing instead of counting frames.
    ASSERT_TRUE(RunUntil([&] { return placement.Showing(); }));
    EXPECT_EQ(Find(Kind::BirdPlacement, "_B002"), placement.CheckInButtonTransform());
    EXPECT_NE(Find(Kind::BirdPlacement, "_B002"), nullptr);
    EXPECT_EQ(Find(Kind::BirdPlacement, "_B003"), nullptr) << "another guest's";
}

TEST_F(SoftGuidanceFindersInTheGame, TheCameraTheGuestbookAndTheCampaignsWhileOpen) {
    auto& camera = Main<PhotoCameraMenu>();
    OpenMenu(Menu::Camera);
    ASSERT_EQ(Main<MainMenu>().ActiveMenu(), &camera);
    EXPECT_EQ(Find(Kind::CameraShutter), camera.ShutterButton());
    EXPECT_NE(Find(Kind::CameraShutter), nullptr);
    // The camera is open but the photo screen is not, so an open camera alone is not enough for
    // the save button.
    EXPECT_EQ(Find(Kind::SavePhotoButton), nullptr) << "no photo taken";
    camera.TakePhoto();
    // The photo screen does not have to be up as soon as TakePhoto returns, so the test runs on
    // until the camera reports it.
    ASSERT_TRUE(RunUntil([&] { return camera.IsPhotoTakenMenuOpen(); }));
    EXPECT_EQ(Find(Kind::SavePhotoButton), camera.SaveButtonTransform());
    EXPECT_NE(Find(Kind::SavePhotoButton), nullptr);
    OpenMenu(Menu::None);
    EXPECT_EQ(Find(Kind::CameraShutter), nullptr);

    OpenMenu(Menu::Advertising);
    auto& campaigns = Main<AdvertisingMenuRefactor>();
    ASSERT_TRUE(campaigns.IsOpen());
    EXPECT_EQ(Find(Kind::AdvertisementStub, "_A001"), campaigns.GetAdvertisementStubTransfrom("_A001"));
    EXPECT_NE(Find(Kind::AdvertisementStub, "_A001"), nullptr);
    EXPECT_EQ(Find(Kind::AdvertisementHUDButton), nullptr) << "never, even with the campaigns open";
    OpenMenu(Menu::None);

    auto& book = Main<Guestbook>();
    // The guestbook is opened through its own method and not through the main menu, straight on
    // the species page, where the species buttons asked for below are.
    book.OpenMenu(Guestbook::SPECIES_INFO);
    RunFrames(30, kFrame);
    ASSERT_TRUE(book.IsOpen());
    EXPECT_EQ(Find(Kind::GuestBookCloseButton), book.CloseButtonTransform());
    EXPECT_NE(Find(Kind::GuestBookCloseButton), nullptr);
    EXPECT_EQ(Find(Kind::BirdRegionSpeciesButton, "_B016"), book.GetSpeciesButtonTransform("_B016"));
    EXPECT_NE(Find(Kind::BirdRegionSpeciesButton, "_B016"), nullptr);
    book.CloseMenu();
    RunFrames(30, kFrame);
    EXPECT_EQ(Find(Kind::GuestBookCloseButton), nullptr);
}

// Bad data is thrown to the manager, which logs it once per candidate and goes on.
TEST_F(SoftGuidanceFindersInTheGame, BadDataIsThrownAndUnknownKindsHaveNoFinder) {
    BirdEntity& guest = Bird("_B016");
    // The dial is open so that the radial kinds have buttons to search. It carries "-", the name
    // an item of another kind is looked up by, so a bad id that was treated that way would find a
    // button instead of throwing.
    OpenDial(guest, {"-", "BIRDS"});
    struct Case {
        Kind kind;
        std::string id;
    };
    // Three sorts of bad id: _Q001 has a prefix that fits no kind of item here, _B999 looks like a
    // guest but has no record, and the last is empty. This differs from an unknown slot id, for
    // which the slot test expects null.
    for (const Case& c : std::vector<Case>{{Kind::RadialMenuPlant, "_Q001"},
                                           {Kind::RadialMenuBird, "_Q001"},
                                           {Kind::RadialMenuBird, "_B999"}, // no record
                                           {Kind::RadialMenuFurniture, "_Q001"},
                                           {Kind::Entity, "_Q001"},
                                           {Kind::EntityNotOnCooldown, "_Q001"},
                                           {Kind::RadialMenuAmenityVisit, ""}}) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.kind) << " " << c.id);
        EXPECT_THROW(Find(c.kind, c.id), std::invalid_argument);
    }
    CloseAll();
    // The count is one past the last kind, so it is tested as the nearest value above the range,
    // along with -1 below it and one far outside. For these the function returned must be empty.
    for (int kind : {-1, GuidanceTargetTypeCount, 1000})
        EXPECT_FALSE(guidance->GetTargetFunc(static_cast<Kind>(kind))) << kind;
    // Walks the whole range from 0 to the count less one, so a kind added without a finder fails
    // here. The finders are only checked for being there, not called.
    for (int kind = 0; kind < GuidanceTargetTypeCount; ++kind)
        EXPECT_TRUE(guidance->GetTargetFunc(static_cast<Kind>(kind))) << kind;
}

} // namespace
