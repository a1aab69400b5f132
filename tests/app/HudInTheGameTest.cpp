// The HUD's top strip in the whole game against the local platform service: after the ordered start
// the counters show the world's currencies with their icons in the button colour, the experience bar
// its level and bracket, the stars none; the real ledger then drives the counters and the count.

#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/data/GameConstants.h"
#include "economy/player/PlayerManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/hud/ComplexProgressBar.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/PrestigeUI.h"
#include "ui/hud/XPBar.h"

namespace {

using namespace Quillmere;

// Both tests start the whole game, wait for its first load, resolve the HUD's parts from the main
// scene's container, and read texts, colours and sprites straight from their components. The first
// test is one long sequence: the starting state, a second icon load with one counter destroyed,
// then ledger changes made through PlayerManager. Its stages share one running game, so their
// order matters. The second test looks only at the pictures under the rating. Sprites can arrive
// after the load has finished, so both tests wait for them before reading.
class HudInTheGameTest : public AppTests::GameFixture {
protected:
    static std::string Shown(CurrencyUI& row, Currency currency) {
        return row.CounterText(currency)->GetText();
    }
    // The named child must exist and carry a Text, because both lookups are dereferenced directly.
    static std::string TextOf(XPBar& bar, const char* child) {
        return bar.GetSceneObject().FindChild(child)->GetComponent<Engine::Text>()->GetText();
    }
};

TEST_F(HudInTheGameTest, TheStripShowsTheWorldsCurrenciesAndFollowsTheLedger) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    Engine::Container& main = *MainSceneContainer();
    CurrencyHUD& hud = main.Resolve<CurrencyHUD>();
    CurrencyUI& row = main.Resolve<CurrencyUI>();
    XPBar& bar = main.Resolve<XPBar>();
    PrestigeUI& stars = main.Resolve<PrestigeUI>();
    PlayerManager& player = main.Resolve<PlayerManager>();
    // Compared by address: the checks below read the row and the bar resolved here, and would say
    // nothing about the strip if the HUD held other instances.
    ASSERT_EQ(hud.CurrencyUI(), &row) << "the strip's row is the one the ledger flashes";
    ASSERT_EQ(hud.XPBar(), &bar);
    ASSERT_EQ(hud.PrestigeUI(), &stars);

    // A new game: its starting currencies, in the button colour, with their icons once they arrive.
    EXPECT_EQ(Shown(row, Currency::Delivery), std::to_string(player.GetPackagesCurrency()));
    // The literal pins the starting amount itself; the comparison with the ledger would also pass
    // if both sides held the same wrong number.
    EXPECT_EQ(Shown(row, Currency::Delivery), "200");
    EXPECT_EQ(Shown(row, Currency::Hurry), "10");
    EXPECT_EQ(row.CounterText(Currency::Delivery)->GetColour(),
              GameConstants::GENERIC_BUTTON_COLOR.ToColour());
    EXPECT_EQ(row.CounterText(Currency::Hurry)->GetColour(), GameConstants::GENERIC_BUTTON_COLOR.ToColour());
    auto icon = [](Engine::RectTransform* rect) {
        return rect->GetSceneObject().GetComponent<Engine::Image>();
    };
    ASSERT_TRUE(RunUntil([&] {
        return icon(hud.DeliveryCurrency())->GetSprite() && icon(hud.HurryCurrency())->GetSprite();
    })) << "the icons never arrived";
    // The delivery counter must be visible, so its parents have to be active too. For the
    // advertising counter its own flag is enough, since an object switched off itself stays hidden
    // whatever its parents do.
    EXPECT_TRUE(row.GetSceneObject().FindChild("DeliveryCurrency")->IsActiveInHierarchy());
    EXPECT_FALSE(row.GetSceneObject().FindChild("AdvertisingCurrency")->IsActiveSelf());
    EXPECT_EQ(TextOf(bar, "Text"), "0");
    EXPECT_EQ(TextOf(bar, "XPText"), "0 / " + std::to_string(player.GetExperienceRequiredThisLevel()));
    ASSERT_NE(stars.Stars(), nullptr);
    ASSERT_EQ(stars.Stars()->Parts().size(), 5u);
    for (Engine::Image* star : stars.Stars()->Parts())
        EXPECT_FLOAT_EQ(star->GetFillAmount(), 0.0f) << "no guest has left yet";
    EXPECT_NE(hud.Level(), nullptr);
    EXPECT_NE(hud.DeliveryCurrency(), nullptr);
    EXPECT_NE(hud.Rating(), nullptr);

    // An icon answered after its counter went is dropped; the others still arrive.
    Engine::Image* hurryIcon = icon(hud.HurryCurrency());
    // Cleared so that a sprite found here later can only come from the second load started below.
    hurryIcon->SetSprite(nullptr);
    Engine::SceneObject::Destroy(&icon(hud.DeliveryCurrency())->GetSceneObject());
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    const Engine::Routine again = row.DoPrioritizedStart();
    ASSERT_TRUE(RunUntil([&] { return hurryIcon->GetSprite() != nullptr; }));
    EXPECT_EQ(hud.DeliveryCurrency(), nullptr);

    // The real ledger drives them.
    player.AddItem("_BC", 12000);
    // 200 at the start plus 12000 makes 12200. No frame runs in between, so the counter has to
    // follow within AddItem.
    EXPECT_EQ(Shown(row, Currency::Delivery), "12200");
    player.AddExperience(5);
    EXPECT_EQ(bar.CurrentXP(), 1) << "the first point at once";
    for (int frame = 2; frame <= 5; ++frame) {
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
        EXPECT_EQ(bar.CurrentXP(), frame) << "a point a frame";
    }
    // One frame beyond the last point: the count went 1 at once, then 2, 3, 4 and 5 over four
    // frames, and must now stop at the 5 that were paid.
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(bar.CurrentXP(), 5);
    EXPECT_EQ(TextOf(bar, "XPText"), "5 / " + std::to_string(player.GetExperienceRequiredThisLevel()));
    for (const char* missing : {"not found in BundleID", "Unable to find asset named"})
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, missing)) << missing;
}

TEST_F(HudInTheGameTest, TheRatingsStarsAndTheirBackingsAreStarPictures) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    PrestigeUI& stars = MainSceneContainer()->Resolve<PrestigeUI>();
    std::vector<Engine::Image*> images;
    for (Engine::Image* image : stars.GetSceneObject().GetComponentsInChildren<Engine::Image>(true))
        if (image->GetSceneObject().GetName().starts_with("Star")) images.push_back(image);
    ASSERT_EQ(images.size(), 10u) << "five stars over five backings";
    // Only the first picture is waited for; the loop then requires the other nine to have theirs
    // at that same moment.
    ASSERT_TRUE(RunUntil([&] { return images.front()->GetSprite() != nullptr; }));
    for (Engine::Image* image : images) {
        ASSERT_NE(image->GetSprite(), nullptr) << image->GetSceneObject().GetName();
        EXPECT_EQ(image->GetSprite()->GetName(), PrestigeUI::StarSpriteID);
    }
}

} // namespace
