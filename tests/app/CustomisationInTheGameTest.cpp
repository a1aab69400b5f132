// The host customisation in the running game from the demo world, frames by hand: the radial menus'
// host actions open the panel on Mango with the menus hidden until it has gone; a tab lists the
// accessories of its type that have an object, locked ones in outline and deaf to taps; taps through
// the input queue put a hat on in place of the worn one, take it off again, and save the worn set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/data/DataManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "interaction/panels/CustomisationPanel.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "world/birds/Accessorisor.h"
#include "world/entities/MangoEntity.h"
#include "world/entities/PepperEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/TreeSlotManager.h"

namespace {

using namespace Quillmere;
using Ids = std::vector<std::string>;

// Drives the panel through the radial menu manager's handlers and through taps, then reads the
// outcome in three places that must agree: the cells' highlight, the accessories the host wears
// and the saved set. SetUp finds Mango, the slot he stands under and the panel once the world has
// loaded, and the helpers turn their state into lists of ids. Those lists keep the game's order,
// so the comparisons check order as well as content. Tests set the unlocked accessories and edit
// the master data before they open the panel.
class CustomisationInTheGame : public AppTests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
        RunFrames(2, 1.0f / 60.0f); // the hosts dress
        mango = game->Scenes().FindFirstComponent<MangoEntity>();
        ASSERT_NE(mango, nullptr);
        reception = mango->GetSceneObject().GetComponentInParent<TreeSlotEntity>(true);
        ASSERT_NE(reception, nullptr);
        panel = &Main<CustomisationPanel>();
    }
    // Opened by Mango's action, slid in.
    void OpenOnMango() {
        Main<RadialMenuManager>().HandleOnCustomiseMango(*reception);
        // A second and a half, so the panel is at rest and taps land where its cells are.
        RunFrames(90, 1.0f / 60.0f);
    }
    Ids Listed() const {
        Ids ids;
        for (AccessoryStub* stub : panel->Stubs())
            ids.push_back(stub->Data().id);
        return ids;
    }
    Ids Highlighted() const {
        Ids ids;
        for (AccessoryStub* stub : panel->Stubs()) {
            // Reads the highlight from the drawn colour, compared exactly with the cell's own
            // highlight colour, so it tests what the player sees rather than a flag.
            if (stub->GetSceneObject().GetComponent<Engine::Image>()->GetColour() == stub->HighlightColor)
                ids.push_back(stub->Data().id);
        }
        return ids;
    }
    // Throws when the id is not listed, which fails the test with the missing id named. Tests look
    // a cell up again for each tap instead of keeping the reference.
    AccessoryStub& Cell(const std::string& id) const {
        for (AccessoryStub* stub : panel->Stubs())
            if (stub->Data().id == id) return *stub;
        throw std::runtime_error("no cell " + id);
    }
    Ids Worn() const {
        Ids ids;
        for (const AccessoryData* accessory : mango->GetAccessorisor()->CurrentAccessories())
            ids.push_back(accessory->id);
        return ids;
    }
    // The result is empty both when Mango has no saved set and when his saved set has nothing in
    // it.
    Ids SavedForMango() {
        for (const auto& set : World().GetAccessorySets())
            if (set->WearerID == "Mango") return set->Accessories;
        return {};
    }
    // Replaces the whole list instead of adding to it, so anything not named becomes locked.
    void Unlock(Ids ids) { Main<PlayerManager>().GetPlayerInstance().UnlockedAccessories = std::move(ids); }

    MangoEntity* mango = nullptr;
    TreeSlotEntity* reception = nullptr;
    CustomisationPanel* panel = nullptr;
};

TEST_F(CustomisationInTheGame, TheHostActionsOpenThePanelWithTheMenusHiddenUntilItHasGone) {
    auto& menus = Main<RadialMenuManager>();
    // A menu has to be open first, or there would be nothing for the panel to hide and bring back.
    menus.CreateReceptionMenu(*reception);
    ASSERT_NE(menus.CurrentMenu(), nullptr);
    Engine::Handle<RadialMenu> dial(menus.CurrentMenu());

    OpenOnMango();
    EXPECT_TRUE(panel->Showing());
    EXPECT_EQ(panel->Target(), mango->GetAccessorisor());
    EXPECT_FALSE(menus.MenusShowing());
    EXPECT_FALSE(dial->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Listed(), (Ids{"_X015", "_X018", "_X020"})) << "the first tab: head wear";
    EXPECT_EQ(panel->TabImage(0)->GetColour(), panel->SelectedColor());
    EXPECT_EQ(panel->TabImage(1)->GetColour(), panel->UnselectedColor());

    // Hide only starts the closing: the menus are still hidden right after it and come back during
    // the frames that follow.
    panel->Hide();
    EXPECT_FALSE(menus.MenusShowing()) << "back only once the panel has gone";
    RunFrames(90, 1.0f / 60.0f);
    EXPECT_TRUE(menus.MenusShowing());
    EXPECT_TRUE(dial->GetSceneObject().IsActiveSelf());

    auto* pepper = game->Scenes().FindFirstComponent<PepperEntity>();
    ASSERT_NE(pepper, nullptr);
    menus.HandleOnCustomisePepper(*reception);
    EXPECT_EQ(panel->Target(), pepper->GetAccessorisor());
    // Closed fully again, so that the check below that nothing opens does not see this panel.
    panel->Hide();
    RunFrames(90, 1.0f / 60.0f);

    // A slot without the host: nothing opens.
    TreeSlotEntity* other = nullptr;
    for (TreeSlotEntity* slot : Main<TreeSlotManager>().GetSlots())
        if (slot != reception) other = slot;
    ASSERT_NE(other, nullptr);
    // The handler looks for the host under the slot it is given. Finding none, it logs a message
    // with the slot's name and leaves the menus as they are.
    menus.HandleOnCustomiseMango(*other);
    EXPECT_FALSE(panel->Showing());
    EXPECT_TRUE(menus.MenusShowing());
    EXPECT_TRUE(log.AnyContains("No Mango to dress under " + other->GetSceneObject().GetName()));
}

TEST_F(CustomisationInTheGame, AFaceWearTabListsOnlyAccessoriesWithAnObjectAndLockedOnesInOutline) {
    // A second face wear that hangs, and one without an object.
    for (AccessoryData& accessory : Main<DataManager>().MasterData.accessoryData) {
        // Turns a locked accessory that does have an object into face wear, so the tab has a
        // second cell to list.
        if (accessory.id == "_X019") accessory.AccessoryType = AccessoryType::FaceWear;
        // The new id matches no object, so this entry must stay off the tab although its type
        // fits. The edits come before the panel opens and lists anything.
        if (accessory.id == "_X026") {
            accessory.id = "_X099";
            accessory.AccessoryType = AccessoryType::FaceWear;
        }
    }
    Unlock({"_X016"});
    OpenOnMango();
    // Tabs count from zero, so this is the second one.
    TapControl(*panel->GetSceneObject().FindChild("Panel/BackingMask/ButtonPanel/Tab1"));
    EXPECT_EQ(Listed(), (Ids{"_X016", "_X019"}));
    EXPECT_EQ(Cell("_X016").IconID(), "_X016");
    EXPECT_EQ(Cell("_X019").IconID(), "_X019_outline");
    EXPECT_FALSE(Cell("_X019").Unlocked());
    EXPECT_EQ(Highlighted(), Ids{"_X016"}) << "worn by default";
    EXPECT_EQ(panel->TabImage(1)->GetColour(), panel->SelectedColor());
    EXPECT_EQ(panel->TabImage(0)->GetColour(), panel->UnselectedColor());

    // The tab has just changed the list; the frames let its cells take their places before one is
    // tapped by position.
    RunFrames(2, 1.0f / 60.0f);
    TapControl(Cell("_X019").GetSceneObject());
    // This is the outfit Mango starts with, so the tap has changed nothing.
    EXPECT_EQ(Worn(), (Ids{"_X015", "_X016"})) << "a locked cell is not tappable";
    EXPECT_EQ(Highlighted(), Ids{"_X016"});
}

TEST_F(CustomisationInTheGame, AClashingHatReplacesTheWornOneAndATapOnAWornOneTakesItOff) {
    Unlock({"_X015", "_X016", "_X018"});
    OpenOnMango();
    // Makes sure that a hat is worn at the start, without which the next tap would show no
    // replacement.
    ASSERT_EQ(Highlighted(), Ids{"_X015"});
    TapControl(Cell("_X018").GetSceneObject());
    // "_X015" is gone and "_X018" comes after "_X016": the clash removes the old hat, the new one
    // goes to the end, and the face wear is untouched.
    EXPECT_EQ(Worn(), (Ids{"_X016", "_X018"}));
    EXPECT_EQ(Highlighted(), Ids{"_X018"}) << "only the new hat";
    // Saved by the tap itself, while the panel is still open.
    EXPECT_EQ(SavedForMango(), (Ids{"_X016", "_X018"}));

    TapControl(Cell("_X018").GetSceneObject());
    EXPECT_EQ(Worn(), Ids{"_X016"});
    // "_X016" is still worn but belongs to the other tab, so no cell listed here is highlighted.
    EXPECT_EQ(Highlighted(), Ids{});
    EXPECT_EQ(SavedForMango(), Ids{"_X016"});
}

} // namespace
