// The currency row over the real ledger: counters written in full on every inventory change, the
// hidden ones kept up to date, and the red flash fading back to the button colour in about 0.5 s,
// overlapping flashes and the currencies without a counter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/content/AssetManager.h"
#include "core/data/GameConstants.h"
#include "engine/ui/Text.h"
#include "ui/hud/CurrencyUI.h"

namespace {

using Quillmere::Currency;
using Quillmere::CurrencyUI;

class CurrencyUITest : public HudTests::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        Engine::SceneObject& row = MakeUI("CurrencyUI");
        row.SetActive(false); // built as a scene builds it: the parts exist when the row wakes
        for (const char* name :
             {"AdvertisingCurrency", "DeliveryCurrency", "HurryCurrency", "UnlockCurrency"}) {
            Engine::SceneObject& counter = MakeUI(name, &row);
            MakeUI("Image", &counter).AddComponent<Engine::Image>();
            MakeUI("Text", &counter).AddComponent<Engine::Text>()->SetColour(Rest());
        }
        ui = row.AddComponent<CurrencyUI>();
        ui->Initialize(player, assets, start);
        row.SetActive(true);
        RunFrames(1, 1.0f / 60.0f);
    }
    static Engine::Colour Rest() { return Quillmere::GameConstants::GENERIC_BUTTON_COLOR.ToColour(); }
    std::string Shown(Currency currency) { return ui->CounterText(currency)->GetText(); }
    Engine::Colour ColourOf(Currency currency) { return ui->CounterText(currency)->GetColour(); }

    Quillmere::AssetManager assets;
    CurrencyUI* ui = nullptr;
};

TEST_F(CurrencyUITest, CountersFollowTheInventoryInFullAndTheHiddenOnesKeepUp) {
    EXPECT_FALSE(ui->GetSceneObject().FindChild("AdvertisingCurrency")->IsActiveSelf());
    EXPECT_FALSE(ui->GetSceneObject().FindChild("UnlockCurrency")->IsActiveSelf());
    EXPECT_TRUE(ui->GetSceneObject().FindChild("DeliveryCurrency")->IsActiveSelf());
    EXPECT_TRUE(ui->GetSceneObject().FindChild("HurryCurrency")->IsActiveSelf());

    player.AddItem("_BC", 12000);
    player.AddItem("_HC", 10);
    player.AddItem("_SC", 7);
    player.AddItem("_NC", 3);
    EXPECT_EQ(Shown(Currency::Delivery), "12000") << "in full, without separators";
    EXPECT_EQ(Shown(Currency::Hurry), "10");
    EXPECT_EQ(Shown(Currency::Advertising), "7");
    EXPECT_EQ(Shown(Currency::Unlock), "3");
    ASSERT_TRUE(player.RemoveItem("_HC", 4));
    EXPECT_EQ(Shown(Currency::Hurry), "6") << "replaced at once, no count";
    EXPECT_EQ(ui->DeliveryCurrencyTransform(),
              &Engine::RectTransform::Ensure(*ui->GetSceneObject().FindChild("DeliveryCurrency/Image")));
    EXPECT_NE(ui->UnlockCurrencyTransform(), nullptr);
}

TEST_F(CurrencyUITest, AFlashStartsRedAndIsBackInTheButtonColourInAboutHalfASecond) {
    ui->FlashCurrencyRed(Currency::Delivery);
    EXPECT_EQ(Flashes(), (std::vector<std::string>{"FlashCurrencyRed Delivery"}));
    EXPECT_EQ(ColourOf(Currency::Delivery), Engine::Colour::Red());
    float restedAt = -1.0f, previousRed = 2.0f;
    for (int frame = 1; frame <= 60 && restedAt < 0.0f; ++frame) {
        RunFrames(1, 1.0f / 60.0f);
        const Engine::Colour now = ColourOf(Currency::Delivery);
        EXPECT_LE(now.r, previousRed) << "fading towards the button colour";
        previousRed = now.r;
        if (now == Rest()) restedAt = static_cast<float>(frame) / 60.0f;
    }
    EXPECT_NEAR(restedAt, 0.5f, 1.5f / 60.0f);

    // Two flashes a quarter second apart both run; the counter ends in the button colour.
    ui->FlashCurrencyRed(Currency::Hurry);
    RunFrames(15, 1.0f / 60.0f);
    const Engine::Colour halfway = ColourOf(Currency::Hurry);
    ui->FlashCurrencyRed(Currency::Hurry);
    EXPECT_EQ(ColourOf(Currency::Hurry), Engine::Colour::Red()) << "the later flash writes last";
    EXPECT_NE(halfway, Engine::Colour::Red());
    RunFrames(40, 1.0f / 60.0f);
    EXPECT_EQ(ColourOf(Currency::Hurry), Rest());

    // A hidden counter flashes unseen; the currencies without a counter change nothing.
    ui->FlashCurrencyRed(Currency::Unlock);
    EXPECT_EQ(ColourOf(Currency::Unlock), Engine::Colour::Red());
    for (Currency none : {Currency::Invalid, Currency::IAP, static_cast<Currency>(9)})
        ui->FlashCurrencyRed(none);
    EXPECT_EQ(ColourOf(Currency::Delivery), Rest());
    EXPECT_EQ(ColourOf(Currency::Hurry), Rest());
    EXPECT_EQ(Flashes().back(), "FlashCurrencyRed Invalid");
    RunFrames(40, 1.0f / 60.0f);
    EXPECT_EQ(ColourOf(Currency::Unlock), Rest());
}

} // namespace
