// The reward effects against the clock: one table of staggered releases, the lifetime of each kind of
// flight, RemoveEffects during a release, the banner shown twice, and where each kind of item lands.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "core/data/ItemIdResolver.h"
#include "core/services/PrioritizedStartManager.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/ProgressTimerManager.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/ComplexProgressBar.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/hud/XPBar.h"

namespace {

using namespace Quillmere;
using Target = EffectsManager::ItemTarget;

// Sends reward effects from a spawn rectangle on the HUD canvas and times them frame by frame.
// SetUp builds the HUD that supplies the targets and puts the EffectsManager on the overlay
// canvas, where its item flights appear as children. Watch advances the clock and calls Note
// before each frame; Note finds new flights among those children and records when they go and
// where they were last seen. The records pile up over several Watch calls, so a test that loops
// over cases calls Forget before each one. All times are multiples of this step.
constexpr float Frame = 1.0f / 64.0f; // exact in binary, so that steps end on their frame

// Adds a working HUD and an effects manager to the base fixture, together with a recorder that
// observes flights from outside, through the scene, instead of asking the manager about them.
class EffectsManagerTest : public EffectsTests::EffectsFixture {
public:
    // The base SetUp has to run first: it creates the canvases, the container and the factories
    // used below, and hud and overlay are null until then.
    void SetUp() override {
        EffectsFixture::SetUp();
        Engine::SceneObject* bar = Engine::SceneObject::Create("MainMenuButtonsHUD", &hud->GetSceneObject());
        Engine::RectTransform::Ensure(*bar);
        for (const char* name : {"InventoryCraftingButton", "ShopButton", "CashShopButton", "TaskMenuButton",
                                 "NewSpeciesButton", "SettingsButton"})
            Engine::RectTransform::Ensure(*Engine::SceneObject::Create(name, bar));
        bar->GetTransform().SetLocalPosition({-400.0f, -900.0f, 0.0f});
        buttons = bar->AddComponent<MainMenuButtonsHUD>();
        auto* ui = Engine::SceneObject::Create("UI")->AddComponent<UIManager>();
        buttons->Initialize(*ui, radialMenus, mainMenu, start);
        // The top strip: four counters and the experience bar, each in its own place.
        Engine::SceneObject* strip = Engine::SceneObject::Create("CurrencyHUD", &hud->GetSceneObject());
        Engine::RectTransform::Ensure(*strip).SetAnchoredPosition({0.0f, 880.0f});
        Engine::SceneObject* row = Engine::SceneObject::Create("CurrencyUI", strip);
        Engine::RectTransform::Ensure(*row);
        // The step is added before each use, so the four counters stand at -250, -100, 50 and 200.
        float x = -400.0f;
        for (const char* name :
             {"AdvertisingCurrency", "DeliveryCurrency", "HurryCurrency", "UnlockCurrency"}) {
            Engine::SceneObject* counter = Engine::SceneObject::Create(name, row);
            Engine::RectTransform::Ensure(*counter).SetAnchoredPosition({x += 150.0f, 0.0f});
            Engine::RectTransform::Ensure(*Engine::SceneObject::Create("Image", counter))
                .GetSceneObject()
                .AddComponent<Engine::Image>();
            Engine::RectTransform::Ensure(*Engine::SceneObject::Create("Text", counter))
                .GetSceneObject()
                .AddComponent<Engine::Text>();
        }
        // The component is added once its four counters exist with their images and texts, and
        // CurrencyHUD likewise comes after the whole strip is built.
        row->AddComponent<CurrencyUI>();
        Engine::SceneObject* stars = Engine::SceneObject::Create("StarRatingUI", strip);
        Engine::RectTransform::Ensure(*stars).SetAnchoredPosition({300.0f, -60.0f});
        Engine::SceneObject* experience = Engine::SceneObject::Create("XPBar", stars);
        Engine::RectTransform::Ensure(*experience);
        experience->AddComponent<XPBar>();
        currencies = strip->AddComponent<CurrencyHUD>();
        currencies->Initialise(*ui);
        Engine::SceneObject& canvas = overlay->GetSceneObject();
        // The name comes from the manager's own constant, so the banner test can find the object
        // again by the same path.
        Engine::SceneObject* banner = Engine::SceneObject::Create(EffectsManager::BannerPath, &canvas);
        Engine::RectTransform::Ensure(*banner);
        banner->AddComponent<Engine::Image>();
        Engine::SceneObject* text = Engine::SceneObject::Create("MinigameBannerText", banner);
        text->AddComponent<Engine::Text>();
        // The banner starts hidden, so the banner test can tell that ShowText is what activates
        // it.
        banner->SetActive(false);
        // The manager shares its object with the overlay canvas. Note relies on this when it
        // searches the canvas's children for flights.
        effects = canvas.AddComponent<EffectsManager>();
        auto* timers =
            Engine::SceneObject::Create("ProgressTimers", &canvas)->AddComponent<ProgressTimerManager>();
        // The timer manager gets its factories before it is handed to the effects manager.
        timers->Initialize(Factory<PinnableText::Factory>(), Factory<PinnableTimer::Factory>());
        effects->Initialize(*buttons, *currencies, Factory<QuantityTupleEffect::Factory>(), *timers,
                            Factory<StarRatingEffect::Factory>(), {},
                            Engine::Optional<RevealableText::Factory>(&Factory<RevealableText::Factory>()));
        spawn = &MakeRect("Spawn", {0.0f, -300.0f}).GetSceneObject();
        // Canvases are updated and one frame is run after everything is in place, before a test
        // reads any target position.
        Engine::Canvas::UpdateAll();
        RunFrames(1, Frame);
    }

    // One observed flight. The id, count and bonus are read when it is first seen and not
    // refreshed. Times are in seconds since the start of the Watch call that noted them, and
    // goneAt stays at -1 while the effect lives.
    struct Flight {
        std::string id;
        int quant;
        std::string count; // as shown
        std::optional<std::string> bonus;
        float bornAt;
        float goneAt = -1.0f;
        Engine::Vec3 lastPosition;
    };
    // Runs `seconds` in frames of 1/64 s, noting every effect that appears under the manager.
    std::vector<Flight> Watch(float seconds) {
        // Noting comes before each frame, so an effect made just before the call is born at 0. The
        // clock restarts with every call, which means that times from two calls cannot be
        // compared.
        for (float now = 0.0f; now < seconds; now += Frame) {
            Note(now);
            RunFrames(1, Frame);
        }
        // Without this last look, whatever the final frame created or destroyed would be missed.
        Note(seconds);
        return flights;
    }
    // Starts a new watch; a new effect may take the place of one gone.
    void Forget() {
        // The three go together: watched holds indices into flights, and they would point past its
        // end if only flights were cleared.
        flights.clear();
        watched.clear();
        seen.clear();
    }
    // Known flights are updated first and new ones added afterwards. A new flight therefore gets
    // its first lastPosition at the next call, not at this one.
    void Note(float now) {
        for (auto& [effect, index] : watched) {
            // The time is written once, at the first look that finds the handle empty, so it can
            // be up to a frame late.
            if (flights[index].goneAt < 0.0f && !effect) flights[index].goneAt = now;
            if (effect) flights[index].lastPosition = effect->GetTransform().GetPosition();
        }
        Engine::SceneObject& canvas = overlay->GetSceneObject();
        for (std::size_t i = 0; i < canvas.GetChildCount(); ++i) {
            auto* effect = canvas.GetChild(i)->GetComponent<QuantityTupleEffect>();
            // Children that are not item effects are passed over, and so are those already
            // destroyed but still listed under the canvas. The address in seen keeps an effect
            // from being recorded again every frame.
            if (!effect || canvas.GetChild(i)->IsDestroyed() || seen.contains(effect)) continue;
            seen.insert(effect);
            std::optional<std::string> bonus;
            if (effect->BonusShown())
                bonus =
                    effect->GetSceneObject().FindChild("Bonus/Text")->GetComponent<Engine::Text>()->GetText();
            // The size before the push is the index the new record is about to get, so this line
            // has to stay ahead of the push_back.
            watched.emplace_back(effect, flights.size());
            flights.push_back({effect->GetQuantityTuple().id, effect->GetQuantityTuple().quant,
                               effect->QuantityText() ? effect->QuantityText()->GetText() : "", bonus, now});
        }
    }

    // These three are passed to the buttons in SetUp and are members so that they last for the
    // whole test.
    RadialMenuManager radialMenus;
    MainMenu mainMenu;
    PrioritizedStartManager start;
    MainMenuButtonsHUD* buttons = nullptr;
    CurrencyHUD* currencies = nullptr;
    EffectsManager* effects = nullptr;
    Engine::SceneObject* spawn = nullptr;
    std::vector<Flight> flights;
    std::set<const QuantityTupleEffect*> seen;
    // Pairs each effect with an index and not a pointer, since flights may move its elements as it
    // grows. The Handle shows when the effect is gone.
    std::vector<std::pair<Engine::Handle<QuantityTupleEffect>, std::size_t>> watched;
};

// Two entries with one id share a flight even when they are not neighbours: the first gives the
// count, the second the bonus. A third starts a flight of its own, so 2, 5 and 7 become a 2 with
// bonus 5 and then a 7.
TEST_F(EffectsManagerTest, AReleaseFliesOneItemEveryHalfSecondWithASecondEntryAsItsBonus) {
    struct Expected {
        const char* id;
        const char* count;
        std::optional<std::string> bonus;
    };
    // The flags come last and in this order, so a row that sets changedAfterCall must also write
    // out unknownWarned.
    struct Case {
        const char* name;
        std::vector<QuantityTuple> items;
        std::vector<Expected> flights;
        bool unknownWarned = false;
        bool changedAfterCall = false; // the caller's list is emptied and refilled right after the call
    };
    const std::vector<Case> cases = {
        {"hurry, furniture, hurry",
         {{"_HC", 3}, {"_F001", 1}, {"_HC", 3}},
         {{"_HC", "3", "3"}, {"_F001", "", std::nullopt}}},
        {"three of one id",
         {{"_HC", 2}, {"_HC", 5}, {"_HC", 7}},
         {{"_HC", "2", "5"}, {"_HC", "7", std::nullopt}}},
        {"empty", {}, {}},
        {"the caller's list changed after the call",
         {{"_HC", 3}, {"_F001", 2}},
         {{"_HC", "3", std::nullopt}, {"_F001", "2", std::nullopt}},
         false,
         true},
        {"an unknown id among others",
         {{"_HC", 2}, {"Z99", 1}, {"_F001", 4}},
         {{"_HC", "2", std::nullopt}, {"_F001", "4", std::nullopt}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        std::vector<QuantityTuple> rewards = c.items;
        effects->CreateItemEffects(*spawn, rewards, 0.25f);
        // No flight has left yet at this point, as the first is due after 0.25 seconds. A release
        // that read the caller's list later would fly the _XP entry instead.
        if (c.changedAfterCall) rewards = {{"_XP", 40}};
        // Three seconds outlast the slowest row. With the unknown id in the middle the second
        // flight leaves at 1.25, and a flight of 1.5 seconds ends at 2.75, so no live effect may
        // remain.
        Watch(3.0f);
        // The sizes must match before the loop indexes both lists with the same i.
        ASSERT_EQ(flights.size(), c.flights.size());
        for (std::size_t i = 0; i < flights.size(); ++i) {
            EXPECT_EQ(flights[i].id, c.flights[i].id);
            EXPECT_EQ(flights[i].count, c.flights[i].count) << "a single item shows no number";
            EXPECT_EQ(flights[i].bonus, c.flights[i].bonus);
        }
        if (!flights.empty()) {
            EXPECT_NEAR(flights[0].bornAt, 0.25f, Frame);
        }
        // Each flight leaves half a second after the one before, an unknown id's turn included.
        if (flights.size() == 2) {
            EXPECT_NEAR(flights[1].bornAt - flights[0].bornAt, c.unknownWarned ? 1.0f : 0.5f, Frame);
        }
        // The log is not cleared between rows, so the row with the unknown id has to stay last.
        // Any row after it would still find the warning.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "Z99 is not a valid item identifier"),
                  c.unknownWarned);
        EXPECT_EQ(effects->LiveEffectCount(), 0u);
    }
}

// The same item can be sent with a completion callback or without one, and the two forms differ in
// lifetime only for _XP: 2.5 seconds without, 1.5 with.
TEST_F(EffectsManagerTest, ExperienceLivesASecondLongerAndTheCompletionFormLivesOneAndAHalfForBoth) {
    struct Case {
        const char* id;
        bool withCompletion;
        float lifetime;
    };
    Engine::RectTransform& target = MakeRect("Target", {300.0f, 800.0f});
    for (const Case& c : {Case{"_HC", false, 1.5f}, Case{"_XP", false, 2.5f}, Case{"_HC", true, 1.5f},
                          Case{"_XP", true, 1.5f}}) {
        SCOPED_TRACE(std::string(c.id) + (c.withCompletion ? " with completion" : ""));
        Forget();
        // The counter belongs to one pass of the loop, and the callback refers to it. The Watch
        // below runs long enough for the callback to fire while the counter still exists.
        int completed = 0;
        if (c.withCompletion)
            effects->CreateItemEffect(
                *spawn, target, {c.id, 5}, [&] { ++completed; }, 0.5f);
        else
            effects->CreateItemEffect(*spawn, {c.id, 5}, 0.5f, &target, 0);
        Watch(4.0f);
        ASSERT_EQ(flights.size(), 1u);
        // The 0.5 second delay counts towards the lifetime, because the effect already exists
        // while it waits. For _XP without completion that makes 3.0 seconds, well inside the 4
        // watched. Birth and end are each known only to the frame, hence the tolerance of two.
        EXPECT_NEAR(flights[0].goneAt - flights[0].bornAt, 0.5f + c.lifetime, 2.0f * Frame);
        EXPECT_NEAR(flights[0].lastPosition.x, target.GetPosition().x, 0.01f) << "it ends on its target";
        EXPECT_NEAR(flights[0].lastPosition.y, target.GetPosition().y, 0.01f);
        EXPECT_EQ(completed, c.withCompletion ? 1 : 0);
    }
}

// At 0.3 seconds the release has sent only its first item, as the second is due half a second
// after it. With the separate _BC flight that makes two in the air and two items still waiting.
TEST_F(EffectsManagerTest, RemoveEffectsDuringAReleaseEndsEveryFlightAndRunsNoCompletion) {
    Engine::RectTransform& target = MakeRect("Target", {300.0f, 800.0f});
    bool completed = false;
    effects->CreateItemEffects(*spawn, {{"_HC", 1}, {"_F001", 1}, {"_XP", 5}});
    effects->CreateItemEffect(
        *spawn, target, {"_BC", 5}, [&] { completed = true; }, 0.0f);
    Watch(0.3f);
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(effects->LiveEffectCount(), 2u);
    effects->RemoveEffects();
    // The count must drop at once, before any frame has run.
    EXPECT_EQ(effects->LiveEffectCount(), 0u);
    // There is no Forget here, so the first two records stay and a late flight would make a third.
    // Three seconds cover the turns of both waiting items and the time at which the completion
    // would have run.
    Watch(3.0f);
    EXPECT_EQ(flights.size(), 2u) << "no further flight";
    EXPECT_FALSE(completed);
    // The second watch starts again at 0, so an effect already gone at its first look has goneAt
    // 0, which is a valid time.
    for (const Flight& flight : flights)
        EXPECT_GE(flight.goneAt, 0.0f);
}

TEST_F(EffectsManagerTest, ASecondBannerTextReplacesTheFirstAndShowsForItsOwnFullTime) {
    Engine::SceneObject& banner = *overlay->GetSceneObject().FindChild(EffectsManager::BannerPath);
    Engine::SceneObject& text = *overlay->GetSceneObject().FindChild(EffectsManager::BannerTextPath);
    effects->ShowText("Clean the nest!");
    EXPECT_TRUE(banner.IsActiveSelf());
    // The banner grows from nothing: its scale is 0 right after the call and must have reached 1
    // after 0.75 seconds.
    EXPECT_EQ(banner.GetTransform().GetLocalScale().x, 0.0f);
    Watch(0.75f);
    EXPECT_EQ(banner.GetTransform().GetLocalScale().x, 1.0f);
    Watch(1.25f);
    effects->ShowText("Well done!");
    EXPECT_EQ(text.GetComponent<Engine::Text>()->GetText(), "Well done!");
    Watch(3.0f);
    EXPECT_TRUE(banner.IsActiveSelf()) << "past the first text's end, the second still shows";
    EXPECT_TRUE(text.IsActiveSelf());
    Watch(1.6f);
    EXPECT_FALSE(banner.IsActiveSelf());
    EXPECT_FALSE(text.IsActiveSelf());
}

// Goes from id to item type, from type to target and from target to rectangle, so a wrong answer
// in the resolver, in TargetFor or in GetTargetForItem shows up with its id.
TEST_F(EffectsManagerTest, EachKindOfItemHasItsPlaceOnTheHUD) {
    const std::map<std::string, Target> table = {
        {"_B001", Target::Reservations},
        {"_V001", Target::Reservations},
        {"_SC", Target::AdvertisingCurrency},
        {"_BC", Target::DeliveryCurrency},
        {"_HC", Target::HurryCurrency},
        {"_NC", Target::UnlockCurrency},
        {"_XP", Target::Level},
        {"_F001", Target::CraftingButton},
        {"_C004", Target::CraftingButton},
        {"_S001", Target::CraftingButton},
        {"_G001", Target::CraftingButton},
        {"_A001", Target::CraftingButton},
        {"_P001", Target::CraftingButton},
        {"_R001", Target::CraftingButton},
        {"_M001", Target::CraftingButton},
        {"_X001", Target::CraftingButton},
        {"_EC", Target::CraftingButton},
    };
    const std::map<Target, Engine::RectTransform*> places = {
        {Target::AdvertisingCurrency, currencies->AdvertisingCurrency()},
        {Target::DeliveryCurrency, currencies->DeliveryCurrency()},
        {Target::HurryCurrency, currencies->HurryCurrency()},
        {Target::UnlockCurrency, currencies->UnlockCurrency()},
        {Target::Level, currencies->Level()},
        {Target::CraftingButton, buttons->CraftingMenuButton()},
        {Target::Reservations, nullptr}, // the reservation strip comes later
    };
    // The null of Reservations counts as one member too. If another place were also null, or two
    // places shared a rectangle, the set would hold fewer than the seven entries of places.
    std::set<Engine::RectTransform*> distinct;
    for (const auto& [id, target] : table) {
        const ItemType type = ItemIdResolver::GetItemTypeFromID(id);
        EXPECT_EQ(EffectsManager::TargetFor(type), target) << id;
        EXPECT_EQ(effects->GetTargetForItem(type), places.at(target)) << id;
        distinct.insert(effects->GetTargetForItem(type));
    }
    EXPECT_EQ(distinct.size(), places.size()) << "every place is a rectangle of its own";
    // A furniture item without a target flies into the crafting button.
    effects->CreateItemEffect(*spawn, {"_F001", 1});
    Watch(2.0f);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_NEAR(flights[0].lastPosition.x, buttons->CraftingMenuButton()->GetPosition().x, 0.01f);
    EXPECT_NEAR(flights[0].lastPosition.y, buttons->CraftingMenuButton()->GetPosition().y, 0.01f);
}

// The returned pointer is held in a Handle because the effect destroys itself at the end of its
// flight. Note ignores star ratings, so Watch only moves the clock here.
TEST_F(EffectsManagerTest, AStarRatingFliesFilledToTheExperienceBarAndIsNotKeptAmongTheLiveEffects) {
    StarRatingEffect* stars = effects->CreateStarRatingEffect(*spawn, 0.7f);
    ASSERT_NE(stars, nullptr);
    EXPECT_FLOAT_EQ(stars->ProgressBar()->Fill(), 0.7f);
    EXPECT_EQ(stars->ProgressBar()->Parts().size(), 5u);
    EXPECT_EQ(effects->LiveEffectCount(), 0u);
    Engine::Handle<StarRatingEffect> alive(stars);
    // The target's position is copied before the flight starts and compared with the effect's own
    // at the end.
    const Engine::Vec3 level = currencies->Level()->GetPosition();
    // At 64 frames a second, 95 frames are 1.484 seconds and the 96th reaches 1.5. The effect must
    // already be on its target and still exist, so one frame more or less would break the test.
    Watch(95.0f * Frame); // the frame its flight ends, just before 1.5 s
    ASSERT_TRUE(alive);
    EXPECT_NEAR(stars->GetTransform().GetPosition().x, level.x, 0.01f);
    EXPECT_NEAR(stars->GetTransform().GetPosition().y, level.y, 0.01f);
    Watch(0.1f);
    EXPECT_FALSE(alive) << "gone at 1.5 s";
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

// The count is compared with the one taken before the call, so the test shows that the bubble adds
// exactly one live effect and that hiding it takes that one away again.
TEST_F(EffectsManagerTest, ASpeechBubbleIsPinnedToItsSpeakerKeptAmongTheEffectsAndGoesOnceHidden) {
    Engine::SceneObject* speaker = Engine::SceneObject::Create("Speaker");
    auto* outline = speaker->AddComponent<Engine::SphereCollider>();
    const std::size_t before = effects->LiveEffectCount();
    RevealableText* bubble = effects->CreateSpeechBubble(speaker->GetTransform(), *outline, "Hello there");
    ASSERT_NE(bubble, nullptr);
    Engine::Handle<RevealableText> life(bubble);
    EXPECT_EQ(bubble->Text(), "Hello there");
    EXPECT_EQ(bubble->GetTransform().GetParent(), &effects->GetTransform());
    EXPECT_EQ(effects->LiveEffectCount(), before + 1);
    bubble->Show(true);
    RunFrames(2, Frame);
    EXPECT_TRUE(life) << "shown, it stays";
    bubble->Hide(true);
    RunFrames(1, Frame);
    EXPECT_FALSE(life) << "hidden, it is destroyed";
    EXPECT_EQ(effects->LiveEffectCount(), before);

    // This manager was never initialised and so has no speech bubble factory. The call must then
    // return null with a warning instead of failing.
    auto* bare = Engine::SceneObject::Create("Bare")->AddComponent<EffectsManager>();
    EXPECT_EQ(bare->CreateSpeechBubble(speaker->GetTransform(), *outline, "Hm"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No speech bubble template"));
}

// Without a target the manager has to derive one from the item's type, which an unknown id does
// not have. It warns and drops the item without throwing.
TEST_F(EffectsManagerTest, AnUnknownIdWithoutATargetIsWarnedAboutAndMakesNoFlight) {
    EXPECT_NO_THROW(effects->CreateItemEffect(*spawn, {"Q7", 2}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Q7 is not a valid item identifier"));
    Watch(0.5f);
    EXPECT_TRUE(flights.empty());
    // With a target there is nothing to look up, and it flies.
    effects->CreateItemEffect(*spawn, {"Q7", 2}, 0.0f, &MakeRect("Target", {0.0f, 0.0f}), 0);
    Watch(0.5f);
    EXPECT_EQ(flights.size(), 1u);
}

} // namespace
