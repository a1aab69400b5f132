// The delivery chest built from the game's own template, over the real effects manager, UI manager,
// audio manager (on a scripted audio engine) and cell factory, with the frames and the game clock driven
// by hand: one table of window heights and fan directions, the whole sequence from arrival to close
// (the shake sounds, the hint, the ignored taps, the flights and the reveals), a second chest that gets
// its hint and sounds again, an arrival that waits for the chest before it, and a close in mid-jolt.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/WorldObjectInstances.h"
#include "core/services/AudioManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/EconomyBindings.h"
#include "economy/deliveries/DeliveryEffect.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "engine/anim/AnimComponentTypes.h"
#include "engine/anim/Animator.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/di/Container.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "shared/bundles/BundleFixture.h"
#include "support/MemoryTextSources.h"
#include "ui/UIBindings.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/QuantityTupleEffect.h"
#include "ui/effects/QuantityTupleUI.h"
#include "ui/effects/StarRatingEffect.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/PopUpManager.h"
#include "ui/framework/ProgressTimerManager.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/HUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/DeliveryItemStub.h"
#include "world/managers/WorldManager.h"

namespace {

using namespace Quillmere;
using Effect = DeliveryEffect;

// Drives the delivery chest through arrival, tap, item flights and closing, and checks what is on
// screen, what sounds were started and whether the HUD is away. Two clocks matter and are moved
// separately: frames carry the animations, while the game clock decides when a tap may close the
// chest. A test raises an arrival, runs frames, opens the chest while sampling the flights, then
// advances the game clock and taps OK. A chest must be closed before the next can show, since an
// arrival in between waits its turn.
constexpr std::int64_t Now = 1'700'000'000;
constexpr float Frame = 1.0f / 64.0f; // exact in binary, so that sums of frames land on their marks
constexpr int ScreenWidth = 540;      // half the reference width: every fan length halves

// Full volume on each channel, so that the volume settings play no part in what the audio engine
// records.
class FullVolumes : public IVolumeSettings {
public:
    float GetMusicVolume() const override { return 1.0f; }
    float GetSFXVolume() const override { return 1.0f; }
    float GetBirdVolume() const override { return 1.0f; }
    float GetAmbienceVolume() const override { return 1.0f; }
};

// What became of one item of an opened chest, in seconds after the tap.
struct Flight {
    std::optional<float> departedAt; // left the chest
    std::optional<Engine::Vec2> pop; // where it hung after popping out, from the chest
    std::optional<float> revealedAt; // its cell's icon came on
};

class DeliveryEffectTest : public TestSupport::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        Engine::Screen::SetSize(ScreenWidth, 960);
        Engine::UtcClock::Set(Now);
        FolderFiles items;
        // One sprite for each id that the largest case, 13 items, can ask for.
        for (int i = 1; i <= 13; ++i)
            items[Id(i) + ".png"] = Png(4, 4);
        // The bundles are published and their manifest registered before the catalogue is
        // initialised from it; the sprite checks below depend on these images.
        Publish({{"uisprites", {{"_I_chest_closed.png", Png(8, 8)}, {"_I_chest_open.png", Png(8, 8)}}},
                 {"itemsprites", items}});
        ASSERT_TRUE(RegisterManifest());
        assets.InitialiseCatalogue(*manager);
        // The texts must be in place before the data and localisation managers are initialised
        // from them. The hint's wording is compared later with the first entry.
        texts.resources["Localisation"] = R"({"jsonVersion":1,"LocalisationData":[
            {"ID":"DELIVERY_TAP_CHEST","en":"Tap the chest to open it!"},{"ID":"OK","en":"OK"}]})";
        data.Initialise(&texts, &texts);
        localisation.Initialize(&texts, &data, nullptr);
        audio = Engine::SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
        audio->Initialise(audioEngine, volumes);
        ui = Engine::SceneObject::Create("UI")->AddComponent<UIManager>();
        Engine::SceneObject* strip = Engine::SceneObject::Create("Strip");
        Engine::RectTransform::Ensure(*strip);
        hud = strip->AddComponent<HUD>();
        hud->ShouldHideOnIdle = true;
        hud->Initialise(*ui);
        // Counts how often the HUD is shown. Looking at its state alone would miss a brief return
        // between two chests. The subscription is scoped, so it has to be kept in a member to stay
        // alive.
        shown = ui->OnHUDShown.SubscribeScoped([this] { ++hudShown; });

        // The component types go into the registry before any template is instantiated, because
        // the loader builds the components named in the templates through it.
        Engine::AnimComponentTypes::Register(registry);
        Engine::UIRegistration::RegisterTypes(registry);
        UIBindings::RegisterComponents(registry);
        EconomyBindings::RegisterComponents(registry);
        container.SetTemplateLoader(templates);
        container.BindFactory<QuantityTupleUI::Factory>("Effects/QuantityTuple");
        container.BindFactory<QuantityTupleEffect::Factory>("Effects/ItemEffect");
        container.BindFactory<StarRatingEffect::Factory>("Effects/StarRatingEffect");
        container.BindFactory<DeliveryItemStub::Factory>("UI/DeliveryItemStub");
        container.BindInstance(assets);
        container.BindInstance(localisation);
        container.BindInstance(deliveries);
        container.BindInstance(*ui);
        container.BindInstance(*audio);
        // The effects on an overlay canvas of their own above the chest's, as in the scene.
        Engine::SceneObject* effectsCanvas = Engine::SceneObject::Create("EffectsCanvas");
        Engine::RectTransform::Ensure(*effectsCanvas);
        effectsCanvas->AddComponent<Engine::Canvas>()->SetSortingOrder(30);
        effects = effectsCanvas->AddComponent<EffectsManager>();
        container.BindInstance(*effects);
        container.BindFromTemplate<DeliveryEffect>("DeliveryEffect");
        // The bindings above are complete before the container starts; the factories and the chest
        // are resolved from it afterwards.
        container.Start();
        auto* bar = Engine::SceneObject::Create("Bar")->AddComponent<MainMenuButtonsHUD>();
        auto* counters = Engine::SceneObject::Create("Counters")->AddComponent<CurrencyHUD>();
        // No timers are asked for here.
        auto* timers = Engine::SceneObject::Create("ProgressTimers", effectsCanvas)
                           ->AddComponent<ProgressTimerManager>();
        effects->Initialize(*bar, *counters, container.Resolve<QuantityTupleEffect::Factory>(), *timers,
                            container.Resolve<StarRatingEffect::Factory>());
        chest = &container.Resolve<DeliveryEffect>();
        root = &chest->GetSceneObject();
        // Two frames pass here, so times in the tests count from the arrival or the tap and not
        // from the building of the scene.
        RunFrames(2, Frame);
    }
    void TearDown() override {
        // The screen size is global state and would otherwise carry over into the next test.
        Engine::Screen::Reset();
        BundleFixture::TearDown();
    }

    // Pads to three digits, as in "_C009" and "_C010"; holds for 1 to 99.
    static std::string Id(int i) { return (i < 10 ? "_C00" : "_C0") + std::to_string(i); }
    // n items, the i-th (from 1) of quantity i.
    static std::vector<QuantityTuple> Items(int n) {
        std::vector<QuantityTuple> items;
        for (int i = 1; i <= n; ++i)
            items.push_back({Id(i), i});
        return items;
    }
    // Each arrival overwrites the same record. When one comes while a chest is showing, the
    // earlier items are gone from the record, so the first chest can show them only if it kept its
    // own list.
    void Arrive(int n) {
        record.Items = Items(n);
        deliveries.OnDeliveryArrived.Raise(record);
    }
    Engine::SceneObject& Part(const char* path) {
        Engine::SceneObject* part = root->FindChild(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    bool Active(const char* path) { return Part(path).IsActiveInHierarchy(); }
    Engine::Text& Hint() { return *Part(Effect::HelpTextPath).GetComponent<Engine::Text>(); }
    // The button's path is relative to the window and not to the chest's root, hence the two
    // lookups. The grid is found the same way below the backing.
    Engine::Button& Okay() {
        return *Part(Effect::WindowPath).FindChild(Effect::OkayButtonPath)->GetComponent<Engine::Button>();
    }
    Engine::SceneObject& Grid() { return *Part(Effect::BackingPath).FindChild(Effect::GridPath); }
    float BackingHeight() {
        return static_cast<Engine::RectTransform&>(Part(Effect::BackingPath).GetTransform()).GetSizeDelta().y;
    }
    std::vector<DeliveryItemStub*> Cells() {
        std::vector<DeliveryItemStub*> cells;
        Engine::SceneObject& grid = Grid();
        for (std::size_t i = 0; i < grid.GetChildCount(); ++i) {
            // Cells of an earlier chest may still hang in the grid after being destroyed. Counting
            // them would spoil the comparison of cells with flights once a second chest opens.
            if (!grid.GetChild(i)->IsDestroyed())
                cells.push_back(grid.GetChild(i)->GetComponent<DeliveryItemStub>());
        }
        return cells;
    }
    // Gives the first instance created for the path, or null while there is none. Totals over
    // several chests therefore rely on that same instance being started again.
    Engine::ScriptedAudioEventInstance* Sound(const std::string& path) {
        for (const auto& instance : audioEngine.created) {
            if (instance->path == "event:/" + path) return instance.get();
        }
        return nullptr;
    }
    int ShakesPlayed() {
        auto* shake = Sound(Effect::ShakeSound);
        return shake ? shake->startCount : 0;
    }
    // Runs `seconds` in frames, calling `each` with the seconds passed after every frame.
    static void Run(float seconds, const std::function<void(float)>& each = {}) {
        float passed = 0.0f;
        // The small slack keeps rounding from adding a frame. A time that is no whole number of
        // frames is rounded up: 0.6 s is 38.4 frames, so 39 run.
        while (passed < seconds - 1e-4f) {
            RunFrames(1, Frame);
            passed += Frame;
            if (each) each(passed);
        }
    }
    // Taps the chest open and follows every item for `seconds`.
    std::vector<Flight> OpenAndWatch(float seconds) {
        Engine::SceneObject& canvas = effects->GetSceneObject();
        // The tap adds its flights as new children of the effects canvas at once, so those from
        // this index on belong to this chest, in item order.
        const std::size_t before = canvas.GetChildCount();
        // Offsets are measured from the open chest's image, whose position is read before the tap.
        const Engine::Vec3 spawn = Part(Effect::OpenChestImagePath).GetTransform().GetPosition();
        chest->ClickButton();
        // Handles and not plain pointers, because a flight's object may be destroyed during the
        // watch; the handle then tests false and the position is no longer read.
        std::vector<Engine::Handle<QuantityTupleEffect>> flying;
        for (std::size_t i = before; i < canvas.GetChildCount(); ++i)
            flying.emplace_back(canvas.GetChild(i)->GetComponent<QuantityTupleEffect>());
        const std::vector<DeliveryItemStub*> cells = Cells();
        EXPECT_EQ(flying.size(), cells.size());
        std::vector<Flight> flights(flying.size());
        Run(seconds, [&](float after) {
            for (std::size_t i = 0; i < flying.size(); ++i) {
                // Item i is due to leave at 0.3 s + 0.2 s x i, so item 3 starts at 0.9 s and its
                // pop is sampled in the first frame from 1.5 s on, while it hangs before flying to
                // its cell.
                const float start = 0.3f + 0.2f * static_cast<float>(i);
                if (flying[i]) {
                    const Engine::Vec3 at = flying[i]->GetTransform().GetPosition();
                    const Engine::Vec2 offset{at.x - spawn.x, at.y - spawn.y};
                    // The threshold keeps rounding in the position from counting as a departure.
                    if (!flights[i].departedAt && offset.Magnitude() > 1e-3f) flights[i].departedAt = after;
                    if (!flights[i].pop && after >= start + 0.6f) flights[i].pop = offset;
                }
                // Outside the check on the handle, since the flight may already be gone in the
                // frame that reveals its cell.
                if (!flights[i].revealedAt && cells[i]->GetImage()->IsEnabled())
                    flights[i].revealedAt = after;
            }
        });
        return flights;
    }
    // Moves the game clock on until OK answers, and taps it.
    void Close() {
        // Three seconds, because a gap of 2 on the game clock is still refused. Frames do not move
        // that clock, so this works however long the flights were watched, even with some still in
        // the air. The frame before the tap lets the OK button take notice of the new time.
        Engine::UtcClock::Advance(3);
        RunFrames(1, Frame);
        chest->AcceptTapped();
        RunFrames(1, Frame);
    }

    TestSupport::MemoryTextSources texts;
    DataManager data;
    LocalisationManager localisation;
    AssetManager assets;
    Engine::ScriptedAudioEngine audioEngine;
    FullVolumes volumes;
    Managers::DeliveryManager deliveries;
    DeliveryInstance record;
    AudioManager* audio = nullptr;
    UIManager* ui = nullptr;
    HUD* hud = nullptr;
    int hudShown = 0;
    Engine::Subscription shown;
    EffectsManager* effects = nullptr;
    Engine::ComponentRegistry registry;
    // Loads from the game's own template folders. The registry is declared above because the
    // loader is constructed with it.
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container container{"Chest"};
    DeliveryEffect* chest = nullptr;
    Engine::SceneObject* root = nullptr;
};

// Directions as (degrees from straight up, length at a screen 1080 wide), row by row.
struct Direction {
    float degrees;
    float length;
};
// Splits a fan of 140 degrees into equal slices and aims each item down the middle of its own.
// Three items give slices of 46.67 degrees and directions of -46.67, 0 and 46.67; a single item
// goes straight up.
std::vector<Direction> Row(int items, float length) {
    const float step = 140.0f / static_cast<float>(items);
    std::vector<Direction> row;
    for (int k = 0; k < items; ++k)
        row.push_back({step / 2.0f - 70.0f + step * static_cast<float>(k), length});
    return row;
}
// Joins the rows in item order, so that index i of the result is the expected direction of item i.
std::vector<Direction> Rows(std::vector<std::vector<Direction>> rows) {
    std::vector<Direction> all;
    for (const auto& row : rows)
        all.insert(all.end(), row.begin(), row.end());
    return all;
}

TEST_F(DeliveryEffectTest, TheWindowGrowsByRowsAndTheFanFliesEachRowShorterDownTo90) {
    struct Case {
        int items;
        float height;
        std::vector<Direction> fan;
    };
    // The height grows by 140 at the 6th and the 11th item. The fan goes in rows of three, each
    // 120 shorter than the last: 450, 330, 210, 90. A fifth row would come to -30 and stays at 90,
    // which is what the case of 13 is for.
    const Case cases[] = {
        {0, 360.0f, {}},
        {1, 360.0f, Row(1, 450.0f)},
        {2, 360.0f, Row(2, 450.0f)},
        {4, 360.0f, Rows({Row(3, 450.0f), Row(1, 330.0f)})},
        {5, 360.0f, Rows({Row(3, 450.0f), Row(2, 330.0f)})},
        {6, 500.0f, Rows({Row(3, 450.0f), Row(3, 330.0f)})},
        {7, 500.0f, Rows({Row(3, 450.0f), Row(3, 330.0f), Row(1, 210.0f)})},
        {10, 500.0f, Rows({Row(3, 450.0f), Row(3, 330.0f), Row(3, 210.0f), Row(1, 90.0f)})},
        {11, 640.0f, Rows({Row(3, 450.0f), Row(3, 330.0f), Row(3, 210.0f), Row(2, 90.0f)})},
        {13, 640.0f, Rows({Row(3, 450.0f), Row(3, 330.0f), Row(3, 210.0f), Row(3, 90.0f), Row(1, 90.0f)})},
    };
    // Checks the helper itself against a figure worked out by hand, since the expected directions
    // are built with it.
    EXPECT_NEAR(Row(3, 450.0f).front().degrees, -46.67f, 0.01f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items");
        Arrive(c.items);
        RunFrames(1, Frame);
        // The maximum keeps an empty delivery from giving a start before 0.3 s. Watching 0.7 s
        // past the last start is enough to sample its pop at 0.6 s, though not to see it land.
        const float lastStart = 0.3f + 0.2f * static_cast<float>(std::max(c.items - 1, 0));
        const std::vector<Flight> flights = OpenAndWatch(lastStart + 0.7f);
        EXPECT_FLOAT_EQ(BackingHeight(), c.height);
        ASSERT_EQ(flights.size(), c.fan.size());
        for (std::size_t i = 0; i < flights.size(); ++i) {
            ASSERT_TRUE(flights[i].pop) << "item " << i;
            // Angles are measured from straight up, so the sine gives x and the cosine y. At this
            // screen width a length of 450 becomes 225, and a lone item is expected at (0, 225).
            const float radians = c.fan[i].degrees * std::numbers::pi_v<float> / 180.0f;
            const float length = c.fan[i].length * ScreenWidth / 1080.0f;
            EXPECT_NEAR(flights[i].pop->x, std::sin(radians) * length, 0.05f) << "item " << i;
            EXPECT_NEAR(flights[i].pop->y, std::cos(radians) * length, 0.05f) << "item " << i;
        }
        Close();
        // If the chest were still showing, the next case's arrival would only wait behind it and
        // the remaining cases would fail for no reason of their own.
        ASSERT_FALSE(chest->IsShowing());
    }
}

TEST_F(DeliveryEffectTest, AChestShakesHintsOpensFliesAndClosesByTheGameClock) {
    Arrive(4);
    EXPECT_TRUE(chest->IsShowing());
    EXPECT_FALSE(hud->IsShowing()) << "the HUD hides at once";
    EXPECT_TRUE(Active(Effect::ClosedChestPath));
    EXPECT_FALSE(Active(Effect::OpenChestPath));
    EXPECT_FALSE(Active(Effect::WindowPath));
    EXPECT_NE(Part(Effect::ClosedChestImagePath).GetComponent<Engine::Image>()->GetSprite(), nullptr);

    // The two shake sounds come 0.5 s and 1 s after the chest; the hint after 3 s: in for 1 s, 2 s held,
    // out for 1 s.
    struct Mark {
        float at;
        int shakes;
        bool hint;
        float alpha;
    };
    // The marks keep clear of the moments at which something changes. At 7.25 s the hint has faded
    // out but its object is still active; it is the tap that switches it off.
    const Mark marks[] = {{0.25f, 0, false, 0.0f}, {0.75f, 1, false, 0.0f}, {1.25f, 2, false, 0.0f},
                          {2.9f, 2, false, 0.0f},  {3.5f, 2, true, 0.5f},   {5.0f, 2, true, 1.0f},
                          {6.5f, 2, true, 0.5f},   {7.25f, 2, true, 0.0f}};
    float passed = 0.0f;
    for (const Mark& mark : marks) {
        // Each run counts from zero, so it gets only the distance from the mark before.
        Run(mark.at - passed);
        passed = mark.at;
        SCOPED_TRACE(std::to_string(mark.at) + " s");
        EXPECT_EQ(ShakesPlayed(), mark.shakes);
        EXPECT_EQ(Active(Effect::HelpTextPath), mark.hint);
        if (mark.hint) {
            // The tolerance takes up the rounding to whole frames: the run to 3.5 s really ends at
            // about 3.516 s, with the fade slightly further on.
            EXPECT_NEAR(Hint().GetColour().a, mark.alpha, 0.07f);
        }
    }
    EXPECT_EQ(Hint().GetText(), "Tap the chest to open it!");

    // The tap: the burst, the open sound, the window, and each item's flight 0.3 s + 0.2 s x i later,
    // revealing its cell's icon and count as it lands 1.7 s after it starts.
    const int shakeStops = Sound(Effect::ShakeSound)->stopCount;
    // The last of the four items starts at 0.9 s and lands at 2.6 s, so the watch covers all the
    // landings.
    const std::vector<Flight> flights = OpenAndWatch(2.75f);
    EXPECT_FALSE(Active(Effect::HelpTextPath)) << "hidden at the tap";
    EXPECT_FALSE(Active(Effect::ClosedChestPath));
    EXPECT_TRUE(Active(Effect::OpenChestPath));
    EXPECT_TRUE(Active(Effect::WindowPath));
    EXPECT_FLOAT_EQ(Part(Effect::WindowPath).GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_TRUE(Part(Effect::BurstPath)
                    .GetComponent<Engine::Animator>()
                    ->GetCurrentStateInfo()
                    .IsName(Effect::BurstState));
    ASSERT_NE(Sound(Effect::OpenSound), nullptr);
    EXPECT_EQ(Sound(Effect::OpenSound)->startCount, 1);
    EXPECT_EQ(Sound(Effect::ShakeSound)->stopCount, shakeStops + 1) << "the shake stops at the tap";
    ASSERT_EQ(flights.size(), 4u);
    for (std::size_t i = 0; i < flights.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const float start = 0.3f + 0.2f * static_cast<float>(i);
        ASSERT_TRUE(flights[i].departedAt && flights[i].revealedAt);
        // The bounds let in the frames next to the due time. For item 0, due at 0.3 s, they run
        // from about 0.292 to 0.323 s, which only frames 19 and 20 fall into.
        EXPECT_GT(*flights[i].departedAt, start - Frame / 2.0f);
        EXPECT_LT(*flights[i].departedAt, start + 1.5f * Frame);
        EXPECT_GT(*flights[i].revealedAt, start + 1.7f - Frame / 2.0f);
        EXPECT_LT(*flights[i].revealedAt, start + 1.7f + 1.5f * Frame);
    }
    const std::vector<DeliveryItemStub*> cells = Cells();
    ASSERT_EQ(cells.size(), 4u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->ItemID(), Id(static_cast<int>(i) + 1));
        EXPECT_EQ(cells[i]->GetText()->GetText(), std::to_string(i + 1));
        EXPECT_NE(cells[i]->GetImage()->GetSprite(), nullptr);
    }
    // Only the first cell is checked: it is revealed at 2.0 s and has finished growing by 2.25 s,
    // while the last one, revealed at 2.6 s, is still growing when the watch ends.
    EXPECT_FLOAT_EQ(cells[0]->GetImage()->GetTransform().GetLocalScale().x, 1.0f) << "grown in 0.25 s";
    EXPECT_FLOAT_EQ(cells[0]->GetText()->GetTransform().GetLocalScale().x, 1.0f);

    // Taps within 2 whole seconds of the tap's game-clock second are ignored; OK answers after that.
    chest->ClickButton();
    chest->AcceptTapped();
    // The gap is now exactly 2, the last value at which taps are refused; one second more and OK
    // answers.
    Engine::UtcClock::Advance(2);
    RunFrames(1, Frame);
    chest->ClickButton();
    chest->AcceptTapped();
    EXPECT_TRUE(chest->IsShowing());
    EXPECT_FALSE(Okay().IsInteractable());
    Engine::UtcClock::Advance(1);
    // The button's state follows the clock only once a frame has run.
    RunFrames(1, Frame);
    EXPECT_TRUE(Okay().IsInteractable());
    EXPECT_TRUE(chest->IsShowing());
    const int shownBefore = hudShown;
    chest->AcceptTapped();
    EXPECT_FALSE(chest->IsShowing());
    EXPECT_TRUE(hud->IsShowing()) << "the HUD comes back";
    EXPECT_EQ(hudShown, shownBefore + 1);
    for (const char* part : {Effect::ClosedChestPath, Effect::OpenChestPath, Effect::WindowPath})
        EXPECT_FALSE(Active(part)) << part;
    // OK is switched off again on closing, so the next chest does not begin with a live button.
    EXPECT_FALSE(Okay().IsInteractable());

    // The next chest shakes and hints again.
    Arrive(1);
    // After 4 s the hint has just finished fading in. The shake count runs on over both chests,
    // two for each.
    Run(4.0f);
    EXPECT_EQ(ShakesPlayed(), 4);
    EXPECT_TRUE(Active(Effect::HelpTextPath));
    EXPECT_GT(Hint().GetColour().a, 0.9f);
    OpenAndWatch(0.1f);
    EXPECT_FALSE(Active(Effect::HelpTextPath));
}

TEST_F(DeliveryEffectTest, ADeliveryArrivingWhileAChestShowsWaitsForItToClose) {
    Arrive(2);
    // Long enough for the first chest to be well under way, but it is still closed when the second
    // delivery comes.
    Run(0.5f);
    Arrive(3);
    EXPECT_TRUE(chest->IsShowing());
    // Both items have landed by 2.2 s.
    OpenAndWatch(2.5f);
    EXPECT_EQ(Cells().size(), 2u) << "the first delivery's items only";
    const int shownBefore = hudShown;
    Close();
    EXPECT_TRUE(chest->IsShowing()) << "the waiting delivery follows at once";
    EXPECT_FALSE(hud->IsShowing());
    EXPECT_EQ(hudShown, shownBefore) << "the HUD stays away between the two";
    EXPECT_TRUE(Active(Effect::ClosedChestPath));
    EXPECT_FALSE(Active(Effect::WindowPath));
    // The count includes the first chest's two sounds, the second of them due only after that
    // chest was tapped at 0.5 s. This chest adds its own two within 1.25 s.
    Run(1.25f);
    EXPECT_EQ(ShakesPlayed(), 4) << "its own shake sounds";
    OpenAndWatch(2.5f);
    const std::vector<DeliveryItemStub*> cells = Cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[2]->GetText()->GetText(), "3");
    Close();
    // Nothing is left waiting after the second closing, so the HUD returns now, and just once for
    // the two chests together.
    EXPECT_FALSE(chest->IsShowing()) << "shown once";
    EXPECT_TRUE(hud->IsShowing());
    EXPECT_EQ(hudShown, shownBefore + 1);
}

TEST_F(DeliveryEffectTest, TheScreenJoltsAtEachArrivalAndAClosingMidJoltPutsItBack) {
    Engine::SceneObject& shaken = Part("CanvasResizer");
    // Read before the arrival, while nothing moves the screen; offsets and the final position are
    // compared with it.
    const Engine::Vec3 resting = shaken.GetTransform().GetPosition();
    Arrive(7);
    RunFrames(1, Frame);
    float largest = 0.0f;
    bool restsUntilTheFirstJolt = true;
    // Item 6 jolts the screen from 0.81 + 1.2 = 2.01 s to 2.11 s after the tap: close in the middle.
    chest->ClickButton();
    // The tap is made directly because the screen has to be sampled in each frame, not the
    // flights. Rounded up to whole frames the run ends at about 2.063 s, and the frame that the
    // closing runs before its tap still falls inside the jolt.
    Run(2.05f, [&](float after) {
        const Engine::Vec3 at = shaken.GetTransform().GetPosition();
        const float off = std::hypot(at.x - resting.x, at.y - resting.y);
        largest = std::max(largest, off);
        if (after > 0.3f && after < 0.5f && off > 0.0f) restsUntilTheFirstJolt = false;
    });
    EXPECT_TRUE(restsUntilTheFirstJolt) << "still before the first jolt at 0.55 s";
    EXPECT_GT(largest, 0.0f);
    // The offset is limited to 5 in any direction; the small addition is for rounding.
    EXPECT_LE(largest, 5.0f + 1e-3f);
    // Without this the last check could pass with the screen already at rest, and would say
    // nothing about closing in the middle of a jolt.
    EXPECT_FALSE(shaken.GetTransform().GetPosition() == resting) << "mid-jolt";
    Close();
    // Compared exactly, since even a small remainder would leave the screen out of place after the
    // chest is gone.
    EXPECT_EQ(shaken.GetTransform().GetPosition(), resting);
}

} // namespace
