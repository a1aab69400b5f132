#include "ui/hud/PlantUI.h"

#include <algorithm>

#include "core/services/AudioManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/EffectsManager.h"
#include "ui/hud/CooldownDisplay.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"

namespace Quillmere {

void PlantUI::Initialize(RadialMenuManager& radialMenuManager, EffectsManager& effectsManager,
                         Engine::Optional<IStatusTimers> statusTimers,
                         Engine::Optional<AudioManager> audioManager) {
    _radialMenuManager = &radialMenuManager;
    _effectsManager = &effectsManager;
    _statusTimers = statusTimers.Get();
    _audioManager = audioManager.Get();
}

void PlantUI::Awake() {
    _plant = GetSceneObject().GetComponentInParent<PlantEntity>(true);
    if (!_plant) return;
    _plant->OnInteract.Subscribe(this, [this](PlantEntity&) { HandleOnInteract(); });
    _plant->OnHarvest.Subscribe(
        this, [this](PlantEntity&, const std::vector<QuantityTuple>& items) { HandleOnHarvest(items); });
    _plant->OnChargeAccumulated.Subscribe(this, [this](PlantEntity&) {
        if (_statusTimers && _statusTimers->Exists(_timerWithImages))
            _statusTimers->SetHappinessImages(_timerWithImages, IconRow(*_plant));
    });
}

std::vector<std::string> PlantUI::IconRow(const PlantEntity& plant) {
    // A seed may have no harvest items: its row is empty rather than read past the list.
    if (plant.Data.perHarvest.empty()) return {};
    const std::int32_t charges = std::max(plant.ChargesRemaining(), 0);
    return std::vector<std::string>(static_cast<std::size_t>(charges), plant.Data.perHarvest.front().id);
}

void PlantUI::HandleOnInteract() {
    PlantEntity& plant = *_plant;
    if (!plant.CanBeHurried() || plant.Instance->NumHarvestsWaiting != 0) {
        plant.Harvest();
    } else {
        if (_audioManager) _audioManager->PlayAudioClipOneShot("UI/Exit_Button", AudioGlobalClipTypes::SFX);
        _radialMenuManager->CreateHurryRadialMenu(plant);
    }
    const IStatusTimers::TimerId timer = EnsureTimer();
    if (timer) _statusTimers->ShowForDuration(timer, SHOW_DURATION);
}

void PlantUI::HandleOnHarvest(const std::vector<QuantityTuple>& items) {
    Engine::SceneObject& from = _plant->TreeSlot ? _plant->TreeSlot->GetSceneObject() : GetSceneObject();
    for (const QuantityTuple& item : items)
        _effectsManager->CreateItemEffect(from, item, 0.0f);
}

IStatusTimers::TimerId PlantUI::EnsureTimer() {
    if (!_statusTimers) return 0;
    if (_statusTimers->Exists(_timerWithImages)) return _timerWithImages;
    Engine::Handle<PlantUI> self(this);
    _timerWithImages = _statusTimers->Create(_plant->GetTransform(), PINNABLE_TEXT_OFFSET, [self] {
        IStatusTimers::Frame frame;
        const PlantUI* ui = self.Get();
        if (!ui || !ui->_plant || !ui->_plant->Instance) return frame;
        if (ui->_plant->ChargesRemaining() > 0)
            frame.text = CooldownDisplay::Text(ui->_plant->CooldownRemaining());
        return frame;
    });
    _statusTimers->SetHappinessImages(_timerWithImages, IconRow(*_plant));
    return _timerWithImages;
}

} // namespace Quillmere
