/*
 * Turns the plant's events into what the player sees: an interaction harvests or opens the hurry
 * menu and then shows the timer, a harvest sends out item effects, and a gained charge redraws the
 * timer's icons. The handlers use the plant and both managers unchecked, so Initialize has to come
 * before the first event. The timer is made on demand and found again through a handle.
 */
#include "ui/hud/PlantUI.h"

#include <algorithm>

#include "core/services/AudioManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/PinnableTimer.h"
#include "ui/hud/CooldownDisplay.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"

namespace Quillmere {

void PlantUI::Initialize(RadialMenuManager& radialMenuManager, EffectsManager& effectsManager,
                         Engine::Optional<AudioManager> audioManager) {
    _radialMenuManager = &radialMenuManager;
    _effectsManager = &effectsManager;
    _audioManager = audioManager.Get();
}

void PlantUI::Awake() {
    _plant = GetSceneObject().GetComponentInParent<PlantEntity>(true);
    // Without a plant nothing is subscribed, which is why the handlers may dereference _plant
    // freely.
    if (!_plant) return;
    _plant->OnInteract.Subscribe(this, [this](PlantEntity&) { HandleOnInteract(); });
    _plant->OnHarvest.Subscribe(
        this, [this](PlantEntity&, const std::vector<QuantityTuple>& items) { HandleOnHarvest(items); });
    _plant->OnChargeAccumulated.Subscribe(this, [this](PlantEntity&) {
        // Updates a timer that exists but never makes one; a new timer gets its icons in
        // EnsureTimer.
        if (PinnableTimer* timer = Timer()) timer->SetHappinessImages(IconRow(*_plant));
    });
}

std::vector<std::string> PlantUI::IconRow(const PlantEntity& plant) {
    // A seed may have no harvest items: its row is empty rather than read past the list.
    if (plant.Data.perHarvest.empty()) return {};
    // A negative count cast to size_t would ask for a huge vector. With 3 charges left the first
    // item's id is repeated three times.
    const std::int32_t charges = std::max(plant.ChargesRemaining(), 0);
    return std::vector<std::string>(static_cast<std::size_t>(charges), plant.Data.perHarvest.front().id);
}

void PlantUI::HandleOnInteract() {
    PlantEntity& plant = *_plant;
    // Waiting harvests come first: a plant that could be hurried but has 2 harvests waiting is
    // harvested. Instance is read only once CanBeHurried has returned true.
    if (!plant.CanBeHurried() || plant.Instance->NumHarvestsWaiting != 0) {
        plant.Harvest();
    } else {
        if (_audioManager) _audioManager->PlayAudioClipOneShot("UI/Exit_Button", AudioGlobalClipTypes::SFX);
        _radialMenuManager->CreateHurryRadialMenu(plant);
    }
    PinnableTimer& timer = EnsureTimer();
    // Hiding switches the timer's object off, so it is switched on again before it is shown.
    timer.GetSceneObject().SetActive(true);
    timer.ShowForDuration(SHOW_DURATION, false, false);
}

void PlantUI::HandleOnHarvest(const std::vector<QuantityTuple>& items) {
    Engine::SceneObject& from = _plant->TreeSlot ? _plant->TreeSlot->GetSceneObject() : GetSceneObject();
    _effectsManager->CreateItemEffects(from, items, 0.0f);
}

PinnableTimer* PlantUI::Timer() const {
    PinnableTimer* timer = _timerWithImages.Get();
    return timer && !timer->GetSceneObject().IsDestroyed() ? timer : nullptr;
}

PinnableTimer& PlantUI::EnsureTimer() {
    if (PinnableTimer* timer = Timer()) return *timer;
    // The timer's callback can outlive this component, so it captures a handle and checks it on
    // each call. With no charges left the text is empty.
    Engine::Handle<PlantUI> self(this);
    PinnableTimer* timer =
        _effectsManager->CreateTimerWithImages(_plant->GetTransform(), [self](PinnableTimer& shown) {
            const PlantUI* ui = self.Get();
            if (!ui || !ui->_plant || !ui->_plant->Instance) return;
            const PlantEntity& plant = *ui->_plant;
            shown.Text(plant.ChargesRemaining() > 0 ? CooldownDisplay::Text(plant.CooldownRemaining())
                                                    : std::string());
        });
    timer->Offset = PINNABLE_TEXT_OFFSET;
    timer->SetOnHide([](PinnableText& hidden) { hidden.GetSceneObject().SetActive(false); }); // sleeps
    timer->SetHappinessImages(IconRow(*_plant));
    _timerWithImages = timer;
    return *timer;
}

} // namespace Quillmere
