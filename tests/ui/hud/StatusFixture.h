#pragma once
// Guest birds and plants as bare entities whose records the test writes, each with its status panel,
// over the real effects manager (its image timers from the game's template, on the effects canvas) and
// radial menus that open none (no collaborators: the taps' menus are the running game's tests).

#include <memory>
#include <string>
#include <vector>

#include "core/data/DataManager.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/effects/EffectsFixture.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/PinnableTimer.h"
#include "ui/framework/ProgressTimerManager.h"
#include "ui/framework/QuipManager.h"
#include "ui/hud/BirdUI.h"
#include "ui/hud/ChatWindow.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/hud/PlantUI.h"
#include "world/birds/PerchingBirdEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/managers/TreeSlotManager.h"

namespace HudTests {

class StatusFixture : public EffectsTests::EffectsFixture {
protected:
    static constexpr std::int64_t Now = 1'700'000'000;

    void SetUp() override {
        EffectsFixture::SetUp();
        Engine::UtcClock::Set(Now);
        markers = Engine::SceneObject::Create("Markers")->AddComponent<Quillmere::AttentionMarkerManager>();
        chat = Engine::SceneObject::Create("Chat")->AddComponent<Quillmere::ChatWindow>();
        Engine::SceneObject& canvas = overlay->GetSceneObject();
        auto* timers = Engine::SceneObject::Create("ProgressTimers", &canvas)
                           ->AddComponent<Quillmere::ProgressTimerManager>();
        Engine::RectTransform::Ensure(timers->GetSceneObject());
        timers->Initialize(Factory<Quillmere::PinnableText::Factory>(),
                           Factory<Quillmere::PinnableTimer::Factory>());
        // No HUD to fly to: these tests look at the timers, not at the flights.
        auto* buttons = Engine::SceneObject::Create("Buttons")->AddComponent<Quillmere::MainMenuButtonsHUD>();
        auto* currencies = Engine::SceneObject::Create("Currencies")->AddComponent<Quillmere::CurrencyHUD>();
        effects = canvas.AddComponent<Quillmere::EffectsManager>();
        effects->Initialize(*buttons, *currencies, Factory<Quillmere::QuantityTupleEffect::Factory>(),
                            *timers, Factory<Quillmere::StarRatingEffect::Factory>());
    }
    void TearDown() override {
        Engine::UtcClock::UseSystemClock();
        EffectsFixture::TearDown();
    }

    // The species "_B001" with that stay, as the timer's icon row reads it.
    void Species(const std::vector<Quillmere::BirdActivity>& activities) {
        Quillmere::MasterData master;
        Quillmere::BirdData species;
        species.id = "_B001";
        species.activities = activities;
        master.birdData.push_back(species);
        data.SetMasterData(master);
    }
    // A guest of "_B001" at `step` of the stay `activities`, one item (or none, "") per step, `remaining`
    // seconds of a `cooldown` left when on cooldown.
    Quillmere::BirdEntity& Guest(const std::vector<Quillmere::BirdActivity>& activities,
                                 const std::vector<std::string>& items, std::int32_t step,
                                 std::int64_t cooldown = 0, std::int64_t remaining = -1) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Guest");
        auto* bird = object->AddComponent<Quillmere::PerchingBirdEntity>();
        bird->Instance = std::make_shared<Quillmere::BirdInstance>();
        bird->Instance->DataID = "_B001";
        bird->Instance->HappinessStep = step;
        bird->Data.activities = activities;
        for (const std::string& item : items)
            bird->Data.happinessItems.push_back({item, item.empty() ? 0 : 1});
        bird->Data.cooldown = static_cast<std::int32_t>(cooldown);
        if (remaining >= 0) {
            bird->Instance->IsOnCooldown = true;
            bird->Instance->LastHarvestTime = Now - (cooldown - remaining);
        }
        auto* ui = object->AddComponent<Quillmere::BirdUI>();
        ui->Initialise(radial, *markers, *effects, quips, data, *chat, slots, {}, {});
        return *bird;
    }
    // A plant of a seed with these harvest items, `completed` and `waiting` harvests counted.
    Quillmere::PlantEntity& Plant(const std::vector<std::string>& perHarvest, int completed, int waiting) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Plant");
        auto* plant = object->AddComponent<Quillmere::PlantEntity>();
        plant->Instance = std::make_shared<Quillmere::PlantInstance>();
        plant->Instance->NumHarvestsCompleted = completed;
        plant->Instance->NumHarvestsWaiting = waiting;
        for (const std::string& item : perHarvest)
            plant->Data.perHarvest.push_back({item, 1});
        auto* ui = object->AddComponent<Quillmere::PlantUI>();
        ui->Initialize(radial, *effects, {});
        return *plant;
    }
    static Quillmere::BirdUI& UIOf(Quillmere::BirdEntity& bird) {
        return *bird.GetSceneObject().GetComponent<Quillmere::BirdUI>();
    }
    static Quillmere::PinnableTimer* TimerOf(Quillmere::BirdEntity& bird) { return UIOf(bird).Timer(); }
    // Whether the timer is up or on its way up, neither hidden nor hiding.
    static bool Shown(const Quillmere::PinnableTimer* timer) { return timer && !timer->IsHidding(); }

    Quillmere::DataManager data;
    Quillmere::RadialMenuManager radial;
    Quillmere::QuipManager quips;
    Quillmere::TreeSlotManager slots;
    Quillmere::EffectsManager* effects = nullptr;
    Quillmere::AttentionMarkerManager* markers = nullptr; // recording only: no canvas
    Quillmere::ChatWindow* chat = nullptr;
};

} // namespace HudTests
