/*
 * Keeps four counters in step with the player's currency quantities. Initialize subscribes Refresh
 * to the inventory events and registers for the ordered start, which requests the icons and writes
 * the numbers. The child lookup runs once, from whichever of Awake, the start, a refresh or a
 * counter lookup comes first, so none of them has to wait for another. The spec table, the
 * quantities in Refresh and the index in Find share one order and must change together.
 */
#include "ui/hud/CurrencyUI.h"

#include <string>

#include "core/content/AssetManager.h"
#include "core/data/GameConstants.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmere {
namespace {

// Each counter's child, item id and whether it shows, in Currency order from Advertising.
struct CounterSpec {
    const char* child;
    const char* itemID;
    bool shown;
};
constexpr CounterSpec kCounterSpecs[] = {
    {"AdvertisingCurrency", "_SC", false},
    {"DeliveryCurrency", "_BC", true},
    {"HurryCurrency", "_HC", true},
    {"UnlockCurrency", "_NC", false},
};

} // namespace

void CurrencyUI::Initialize(PlayerManager& playerManager, AssetManager& assetManager,
                            PrioritizedStartManager& startManager) {
    // Stored before the subscriptions, because Refresh uses the player manager without a null
    // check.
    _playerManager = &playerManager;
    _assetManager = &assetManager;
    const Engine::Handle<CurrencyUI> self(this);
    playerManager.OnItemQuantityChanged.Subscribe(self, [this] { Refresh(); });
    playerManager.OnCurrencyQuantityChanged.Subscribe(self, [this] { Refresh(); });
    startManager.RegisterForInitWithPriority(*this, StartOrder::Normal);
}

void CurrencyUI::OnCreated() {
    if (_created) return;
    _created = true;
    for (std::size_t i = 0; i < kCounters; ++i) {
        Engine::SceneObject* counter = GetSceneObject().FindChild(kCounterSpecs[i].child);
        if (!counter) continue; // a row without it keeps the others working
        if (Engine::SceneObject* icon = counter->FindChild("Image"))
            _counters[i].icon = icon->GetComponent<Engine::Image>();
        if (Engine::SceneObject* text = counter->FindChild("Text"))
            _counters[i].text = text->GetComponent<Engine::Text>();
        // Hiding the object leaves the handles found above in place, so Refresh still writes a
        // hidden counter's text.
        if (!kCounterSpecs[i].shown) counter->SetActive(false);
    }
}

Engine::Routine CurrencyUI::DoPrioritizedStart() {
    // Has to precede the loop, which copies each icon handle into its callback; a handle copied
    // while empty would stay empty.
    OnCreated();
    for (std::size_t i = 0; i < kCounters; ++i) {
        _assetManager->GetSpriteByIDAsync(
            kCounterSpecs[i].itemID,
            [icon = _counters[i].icon](std::shared_ptr<const Engine::Sprite> sprite) {
                // The handle is tested when the sprite arrives, so a sprite for an absent icon is
                // dropped.
                if (icon) icon->SetSprite(std::move(sprite));
            });
    }
    Refresh();
    return {};
}

void CurrencyUI::Refresh() {
    OnCreated();
    // In the order of kCounterSpecs; the packages quantity fills the delivery slot.
    const std::int32_t quantities[kCounters] = {
        _playerManager->GetAdvertisingCurrency(), _playerManager->GetPackagesCurrency(),
        _playerManager->GetHurryCurrency(), _playerManager->GetUnlockCurrency()};
    for (std::size_t i = 0; i < kCounters; ++i) {
        if (Engine::Text* text = _counters[i].text.Get()) text->SetText(std::to_string(quantities[i]));
    }
}

CurrencyUI::Counter* CurrencyUI::Find(Currency currency) {
    const auto value = static_cast<std::int32_t>(currency);
    // Value 1 maps to slot 0 and value 4 to slot 3; anything outside 1 to 4 is turned away before
    // it can index the array.
    if (value < 1 || value > static_cast<std::int32_t>(kCounters)) return nullptr;
    OnCreated();
    return &_counters[static_cast<std::size_t>(value - 1)];
}

Engine::Text* CurrencyUI::CounterText(Currency currency) {
    Counter* counter = Find(currency);
    return counter ? counter->text.Get() : nullptr;
}

Engine::RectTransform* CurrencyUI::IconRect(Currency currency) {
    Counter* counter = Find(currency);
    Engine::Image* icon = counter ? counter->icon.Get() : nullptr;
    return icon ? &Engine::RectTransform::Ensure(icon->GetSceneObject()) : nullptr;
}

void CurrencyUI::FlashCurrencyRed(Currency currencyType) {
    // Logged before the lookup, so a request for a currency without a counter leaves a trace too.
    Engine::Log::Info(std::string("FlashCurrencyRed ") + CurrencyName(currencyType));
    Counter* counter = Find(currencyType);
    if (!counter || !counter->text) return;
    StartRoutine(Flash(counter->text));
}

Engine::Routine CurrencyUI::Flash(Engine::Handle<Engine::Text> text) {
    const Engine::Colour rest = GameConstants::GENERIC_BUTTON_COLOR.ToColour();
    float t = 0.0f;
    // The first pass draws pure red at t = 0, and t then grows by 2 per second. With frames of
    // 0.125 s it draws t = 0, 0.25, 0.5 and 0.75, then stops at 1.
    do {
        if (text) text->SetColour(Engine::Colour::Lerp(Engine::Colour::Red(), rest, t));
        t += 2.0f * Engine::Time::deltaTime();
        co_await Engine::WaitForEndOfFrame{};
    } while (t < 1.0f);
    // The loop never draws t = 1 or beyond, so without this the text would keep a reddish tint.
    if (text) text->SetColour(rest);
}

} // namespace Quillmere
