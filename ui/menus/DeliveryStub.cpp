/*
 * Creates one shop row and runs its cooldown overlay. The factory decides from the player's level
 * whether the row is unlocked, then fills it step by step, and the steps depend on their order:
 * SetColor stores the asset manager that SetData needs for the picture, and SetData hides the
 * overlay that SetTimer's countdown shows. A tap leads to the panel handed over by SetPanel.
 */
#include "ui/menus/DeliveryStub.h"

#include <cstdio>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"
#include "ui/menus/LoadSpriteInto.h"
#include "ui/menus/LocalisedWithValue.h"
#include "ui/screens/DeliveryInformationPanel.h"

namespace Quillmere {

void DeliveryStub::Factory::Initialise(AssetManager& assetManager, DataManager& dataManager,
                                       Managers::DeliveryManager& deliveryManager,
                                       PlayerManager& playerManager,
                                       DeliveryInformationPanel& deliveryInformationPanel) {
    _assetManager = &assetManager;
    _dataManager = &dataManager;
    _deliveryManager = &deliveryManager;
    _playerManager = &playerManager;
    _deliveryInformationPanel = &deliveryInformationPanel;
}

DeliveryStub* DeliveryStub::Factory::Create(Engine::Transform& parent, int index,
                                            const std::string& deliveryID) {
    const DeliveryData* data = _dataManager->GetDeliveryDataByID(deliveryID);
    // An id without data still gets a row, but a locked one. A delivery for level 3 is locked at
    // 2.9 and unlocked at 3.0.
    const bool enabled = data && _playerManager->CurrentLevel() >= data->levelUnlocked;
    DeliveryStub* stub = BuildUnder(parent.GetSceneObject());
    stub->GetSceneObject().SetName(deliveryID);
    stub->SetColor(*_assetManager, index, enabled);
    stub->SetData(*_dataManager, deliveryID, enabled);
    stub->SetPanel(*_deliveryInformationPanel);
    // Comes after SetData, which ends by switching the countdown's overlay off.
    stub->SetTimer(_deliveryManager->GetDeliveryTimeRemaining(deliveryID));
    return stub;
}

void DeliveryStub::Initialise() {
    Engine::SceneObject& self = GetSceneObject();
    _heading = PanelPart<Engine::Text>(self, HeadingPath);
    _line = PanelPart<Engine::Image>(self, LinePath);
    _subHeading = PanelPart<Engine::Text>(self, SubHeadingPath);
    _banner = PanelPart<Engine::Image>(self, BannerPath);
    _costText = PanelPart<Engine::Text>(self, CostTextPath);
    _mainImage = PanelPart<Engine::Image>(self, MainImagePath);
    _blackground = PanelObject(self, BlackgroundPath);
    _countdownTimer = PanelPart<Engine::Text>(self, CountdownTimerPath);
    _button = self.GetComponent<Engine::Button>();
    _buttonImage = self.GetComponent<Engine::Image>();
}

void DeliveryStub::SetColor(AssetManager& assetManager, int index, bool enabled) {
    // The line stands for all the parts here: while it is null they are looked up, so colouring
    // also works on a row whose parts were not found yet.
    if (!_line) Initialise();
    _assetManager = &assetManager;
    static constexpr const char* panels[] = {"_I_orangepanel", "_I_bluepanel", "_I_greenpanel"};
    const Engine::Colour lines[] = {orangeLineColor, blueLineColor, greenLineColor};
    // Colours repeat every three rows: index 0 is orange, 1 blue, 2 green and 3 orange again. Both
    // arrays must keep the same order, and the index must not be negative.
    const int position = index % 3;
    if (_line) _line->SetColour(enabled ? lines[position] : GameConstants::GreyFaded.ToColour());
    LoadSpriteInto(assetManager, enabled ? panels[position] : "_I_greypanel", _buttonImage);
}

void DeliveryStub::SetData(DataManager& dataManager, const std::string& deliveryID, bool enabled) {
    // Set before the lookup, so the row carries its id even when the data is missing; the menu
    // finds rows by it.
    DeliveryID = deliveryID;
    const DeliveryData* data = dataManager.GetDeliveryDataByID(deliveryID);
    if (!data) {
        Engine::Log::Error("No delivery " + deliveryID + " to show");
        return;
    }
    if (_heading) _heading->SetText(_localisationManager->GetStringByID(data->name));
    if (_subHeading) _subHeading->SetText(_localisationManager->GetStringByID(data->subheading));
    if (_assetManager) LoadSpriteInto(*_assetManager, deliveryID, _mainImage);
    if (enabled) {
        if (_costText)
            _costText->SetText(GameConstants::CURRENCYID_TO_EMOJIINDEX.at("_BC") + " " +
                               std::to_string(data->value));
        // The handler reads the member when tapped, because the deliveryID parameter is a
        // reference that may be gone by then. Locked rows never subscribe.
        if (_button)
            _tap = _button->OnClick.SubscribeScoped([this] { OpenDeliveryInformationPanel(DeliveryID); });
    } else {
        // The unlocked branch does not undo these greys, so showing a delivery as unlocked later
        // takes a new row, which the menu builds on each opening.
        const Engine::Colour grey = GameConstants::GreyFaded.ToColour();
        if (_heading) _heading->SetColour(grey);
        if (_subHeading) _subHeading->SetColour(grey);
        if (_button) _button->SetInteractable(false);
        if (_costText) {
            // The lock sign and the required level take the place of the price, in white so that
            // they stand out from the greyed row.
            _costText->SetText(GameConstants::CURRENCYID_TO_EMOJIINDEX.at("LOCKED") +
                               LevelLockText(*_localisationManager, data->levelUnlocked));
            _costText->SetColour({1.0f, 1.0f, 1.0f, 1.0f});
        }
        if (_mainImage) _mainImage->SetColour(grey);
        if (_banner) _banner->SetColour(GameConstants::LightGrey.ToColour());
    }
    if (_blackground) _blackground->SetActive(false);
}

void DeliveryStub::SetTimer(std::int64_t timeRemaining) {
    if (timeRemaining > 0) StartRoutine(Countdown(timeRemaining));
}

void DeliveryStub::OpenDeliveryInformationPanel(const std::string& deliveryID) {
    if (_deliveryInformationPanel) _deliveryInformationPanel->Show(deliveryID);
}

// 65 gives "01:05" and 6000 gives "100:00": minutes are padded to two digits but never rolled over
// into hours.
std::string DeliveryStub::MinutesAndSeconds(std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

// Works on its own copy of the time and does not ask the delivery manager again. Without the
// overlay it ends at once.
Engine::Routine DeliveryStub::Countdown(std::int64_t timeRemaining) {
    if (!_blackground) co_return;
    _blackground->SetActive(true);
    if (timeRemaining < 1) {
        _blackground->SetActive(false);
        co_return;
    }
    // The text is written before each wait, so 3 seconds show "00:03", "00:02" and "00:01"; at 0
    // the loop ends and the overlay goes away without showing "00:00".
    while (true) {
        if (_countdownTimer) _countdownTimer->SetText(MinutesAndSeconds(timeRemaining));
        co_await Engine::WaitForSeconds{1.0f};
        if (--timeRemaining <= 0) break;
    }
    _blackground->SetActive(false);
}

} // namespace Quillmere
