// The item description over the game's template and the real popup queue: which ids open it, what it
// shows, and a close that vanishes at once and hands the queue on.

#include <gtest/gtest.h>

#include <string>

#include "RewardsFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Quillmere::ItemDescriptionPanel;

// Opens the item description by id and follows it through the popup queue, from the slide-in to an
// immediate close. SetUp supplies one piece of furniture and a description under the same id, so
// _F001 is the only id with texts to show. The helpers read the title, the description, the
// picture and the panel's position from the template's objects. The position tells a sliding panel
// from a resting one.
class ItemDescriptionPanelTest : public FrameworkTests::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        Quillmere::FurnitureData perch;
        perch.id = "_F001";
        perch.name = "PERCH_NAME";
        // Name and description come from two lists joined by id, and both hold text keys that the
        // checks pass through Text.
        master.furnitureData = {perch};
        master.itemDescData = {{"_F001", "PERCH_DESC"}};
        Apply();
    }
    std::string Part(const char* path) {
        return Description().GetSceneObject().FindChild(path)->GetComponent<Engine::Text>()->GetText();
    }
    Engine::Image& Thumbnail() {
        return *Description()
                    .GetSceneObject()
                    .FindChild("Panel/Container/BackingMask/Thumbnail")
                    ->GetComponent<Engine::Image>();
    }
    Engine::Vec2 PanelAt() {
        return Engine::RectTransform::Ensure(*Description().GetSceneObject().FindChild("Panel"))
            .GetAnchoredPosition();
    }
};

TEST_F(ItemDescriptionPanelTest, OnlyAnItemWithAShopEntryIsDescribedAndQueued) {
    struct Case {
        const char* id;
        bool shown;
        bool warned;
    };
    // There are three outcomes: a described item opens, the slot icons are ignored in silence, and
    // other ids without an entry are refused with a warning.
    const Case cases[] = {
        {"_F001", true, false},
        {"_I_slot_plantIcon", false, false},
        {"_I_slot_amenityIcon", false, false},
        {"_I_slot_nestIcon", false, false},
        {"NewAmenity", false, true}, // a preview row's icon: no item behind it
        {"_F999", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Clearing per case keeps one id's messages from counting for the next.
        log.Clear();
        Description().Show(std::string(c.id));
        RunFrames(20);
        EXPECT_EQ(Description().Showing(), c.shown);
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, std::string(c.id) + " has no shop entry"),
                  c.warned);
        EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
        if (c.shown) {
            EXPECT_EQ(Part("Panel/Container/Border/Title"), Text("PERCH_NAME"));
            EXPECT_EQ(Part("Panel/Container/BackingMask/Desc"), Text("PERCH_DESC"));
            EXPECT_NE(Thumbnail().GetSprite(), nullptr);
        }
        // Also runs for ids that never opened, and closes _F001 before the next id is tried.
        Description().Hide();
    }
}

TEST_F(ItemDescriptionPanelTest, HidingEndsAtOnceAndTheNextShowSlidesInAgain) {
    // Read before the first Show, while the panel still rests at its off-screen place. It is the
    // reference for both the slide and the close.
    const Engine::Vec2 offScreen = PanelAt();
    Description().Show(std::string("_F001"));
    RunFor(2.0f);
    ASSERT_TRUE(Description().Showing());
    // Proves that the panel has moved. Otherwise the later check that it is back off-screen would
    // pass without any slide.
    ASSERT_NE(PanelAt().y, offScreen.y);

    int hidden = 0;
    auto token = Description().OnHidden().SubscribeScoped([&] { ++hidden; });
    // No frame runs between this call and the checks after it, so event, deactivation, position
    // and queue must all be settled when Hide returns.
    Description().Hide();
    EXPECT_EQ(hidden, 1) << "OnHidden comes before Hide returns";
    EXPECT_FALSE(Description().GetSceneObject().IsActiveSelf());
    EXPECT_EQ(PanelAt().y, offScreen.y) << "no slide out";
    EXPECT_FALSE(PopUps().IsAnyPopUpActive());
    Description().Hide();
    EXPECT_EQ(hidden, 1) << "a second hide does nothing";

    Description().Show(std::string("_F001"));
    // Two frames of 0.05 s catch the panel on its way. It is showing but has not reached 0, the
    // resting height expected two seconds later.
    RunFrames(2, 0.05f);
    EXPECT_TRUE(Description().Showing());
    const float early = PanelAt().y;
    EXPECT_NE(early, 0.0f) << "it slides in from off-screen";
    RunFor(2.0f);
    EXPECT_EQ(PanelAt().y, 0.0f);
}

} // namespace
