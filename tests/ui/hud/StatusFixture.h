#pragma once
// Guest birds and plants as bare entities whose records the test writes, each with its status panel,
// over recording timers and the least radial menus (their builders log what they open).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DataManager.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/SceneObject.h"
#include "interaction/radial/RadialMenuManager.h"
#include "support/LogCapture.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/QuipManager.h"
#include "ui/hud/BirdUI.h"
#include "ui/hud/ChatWindow.h"
#include "ui/hud/IStatusTimers.h"
#include "ui/hud/PlantUI.h"
#include "world/birds/PerchingBirdEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/managers/TreeSlotManager.h"

namespace HudTests {

// Timers kept as records: what each was asked, and its frame on demand.
class RecordingTimers : public Quillmere::IStatusTimers {
public:
    struct Timer {
        std::function<Frame()> update;
        std::vector<std::string> images;
        std::map<std::int32_t, bool> completed;
        float shownFor = 0.0f;
        bool hidden = false;
        Engine::Vec2 offset;
    };
    TimerId Create(Engine::Transform&, Engine::Vec2 offset, std::function<Frame()> update) override {
        timers[++_last] = {std::move(update), {}, {}, 0.0f, false, offset};
        return _last;
    }
    bool Exists(TimerId timer) const override { return timers.contains(timer); }
    void SetHappinessImages(TimerId timer, const std::vector<std::string>& items) override {
        timers.at(timer).images = items;
    }
    void SetHappinessStepComplete(TimerId timer, bool successful, std::int32_t step) override {
        timers.at(timer).completed[step] = successful;
    }
    void ShowForDuration(TimerId timer, float seconds) override {
        timers.at(timer).shownFor = seconds;
        timers.at(timer).hidden = false;
    }
    void HideInstant(TimerId timer) override { timers.at(timer).hidden = true; }
    void Destroy(TimerId timer) override { timers.erase(timer); }
    // What the photo mode does to every effect.
    void RemoveEffects() { timers.clear(); }

    std::map<TimerId, Timer> timers;

private:
    TimerId _last = 0;
};

class StatusFixture : public TestSupport::FrameFixture {
protected:
    static constexpr std::int64_t Now = 1'700'000'000;

    void SetUp() override {
        FrameFixture::SetUp();
        Engine::UtcClock::Set(Now);
        markers = Engine::SceneObject::Create("Markers")->AddComponent<Quillmere::AttentionMarkerManager>();
        chat = Engine::SceneObject::Create("Chat")->AddComponent<Quillmere::ChatWindow>();
    }
    void TearDown() override {
        Engine::UtcClock::UseSystemClock();
        FrameFixture::TearDown();
    }

    // A guest at `step` of the stay `activities`, one item (or none, "") per step, `remaining` seconds of
    // a `cooldown` left when on cooldown.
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
        ui->Initialise(radial, *markers, effects, quips, data, *chat, slots,
                       Engine::Optional<Quillmere::IStatusTimers>(&timers), {});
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
        ui->Initialize(radial, effects, Engine::Optional<Quillmere::IStatusTimers>(&timers), {});
        return *plant;
    }
    static Quillmere::BirdUI& UIOf(Quillmere::BirdEntity& bird) {
        return *bird.GetSceneObject().GetComponent<Quillmere::BirdUI>();
    }
    RecordingTimers::Timer& TimerOf(Quillmere::BirdEntity& bird) {
        return timers.timers.at(UIOf(bird).Timer());
    }

    TestSupport::LogCapture log;
    Quillmere::DataManager data;
    Quillmere::RadialMenuManager radial;
    Quillmere::EffectsManager effects;
    Quillmere::QuipManager quips;
    Quillmere::TreeSlotManager slots;
    RecordingTimers timers;
    Quillmere::AttentionMarkerManager* markers = nullptr; // recording only: no canvas
    Quillmere::ChatWindow* chat = nullptr;
};

} // namespace HudTests
