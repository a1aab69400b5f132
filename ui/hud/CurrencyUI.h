#pragma once
// The HUD's row of currency counters: each an icon and its quantity, following the player's inventory.
// The delivery and hurry counters show; the advertising and unlock ones stay up to date while hidden.
// A counter flashes red when the player lacks that currency, fading back to the button colour in about
// half a second; the texts rest in that colour.

#include <array>

#include "core/services/IStartable.h"
#include "economy/player/Currency.h"
#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class PlayerManager;
class PrioritizedStartManager;

class CurrencyUI : public Engine::Component, public IStartable {
public:
    // Injected: refreshes on every inventory change; takes part in the ordered start.
    void Initialize(PlayerManager& playerManager, AssetManager& assetManager,
                    PrioritizedStartManager& startManager);

    // Asks for the four icons, then refreshes.
    Engine::Routine DoPrioritizedStart() override;
    // Writes each counter's quantity in full.
    void Refresh();

    // Flashes the counter of the currency red ("FlashCurrencyRed Delivery" is logged); flashes of one
    // counter overlap, each frame showing the later-written colour. Invalid and IAP have no counter.
    void FlashCurrencyRed(Currency currencyType);

    // The counters' icon rectangles (the fly-to targets of rewards); null when the row lacks one.
    Engine::RectTransform* AdvertisingCurrencyTransform() { return IconRect(Currency::Advertising); }
    Engine::RectTransform* DeliveryCurrencyTransform() { return IconRect(Currency::Delivery); }
    Engine::RectTransform* HurryCurrencyTransform() { return IconRect(Currency::Hurry); }
    Engine::RectTransform* UnlockCurrencyTransform() { return IconRect(Currency::Unlock); }

    // The counter's text, for tests and the HUD; null when the row lacks it.
    Engine::Text* CounterText(Currency currency);

protected:
    void Awake() override { OnCreated(); }
    // Finds the counters and hides the advertising and unlock ones; once.
    void OnCreated();

private:
    struct Counter {
        Engine::Handle<Engine::Image> icon;
        Engine::Handle<Engine::Text> text;
    };
    // Advertising, Delivery, Hurry, Unlock, by Currency value - 1.
    static constexpr std::size_t kCounters = 4;

    Counter* Find(Currency currency);
    Engine::RectTransform* IconRect(Currency currency);
    Engine::Routine Flash(Engine::Handle<Engine::Text> text);

    std::array<Counter, kCounters> _counters;
    bool _created = false;
    PlayerManager* _playerManager = nullptr;
    AssetManager* _assetManager = nullptr;
};

} // namespace Quillmere
