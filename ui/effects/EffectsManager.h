#pragma once
// The reward effects: an item's icon with its quantity popping up where it was earned, rising and
// flying across the screen into the part of the HUD that counts it; the pop-out flight of chest items,
// and the minigame banner. Every live effect it made is kept in one list, so that all of them can be
// removed at once (when the photo mode opens). A scene component on the effects' overlay canvas, whose
// screen pixels the flights use as world positions.

#include <functional>
#include <string>
#include <vector>

#include "core/data/ItemType.h"
#include "core/data/QuantityTuple.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/di/Optional.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "ui/effects/QuantityTupleEffect.h"
#include "ui/effects/StarRatingEffect.h"
#include "ui/framework/ProgressTimerManager.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/hud/RevealableText.h"
#include "ui/menus/MiniReservationsDisplay.h"

namespace Engine {
class Image;
class RectTransform;
class SphereCollider;
class SceneObject;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class IDestroyable;

class EffectsManager : public Engine::Component {
public:
    static constexpr const char* BannerPath = "MinigameBanner";
    static constexpr const char* BannerTextPath = "MinigameBanner/MinigameBannerText";
    static constexpr float BannerScaleTime = 0.75f;
    static constexpr float BannerHoldTime = 3.0f;
    static constexpr float ReleaseInterval = 0.5f; // seconds between the flights of one release

    // Where each kind of reward lands.
    enum class ItemTarget {
        Reservations,
        AdvertisingCurrency,
        DeliveryCurrency,
        HurryCurrency,
        UnlockCurrency,
        Level,
        CraftingButton
    };
    static ItemTarget TargetFor(ItemType type);

    void Initialize(MainMenuButtonsHUD& mainMenuButtonsHud, CurrencyHUD& currencyHUD,
                    QuantityTupleEffect::Factory& itemEffectFactory,
                    ProgressTimerManager& progressTimerManager, StarRatingEffect::Factory& starRatingFactory,
                    Engine::Optional<MiniReservationsDisplay> reservationsStrip = {},
                    Engine::Optional<RevealableText::Factory> speechBubbleFactory = {});

    // Rewards. Each flight logs "Item effect <id> x<n> from <object>". Without a target (or with one
    // that has gone) the item flies to the HUD rectangle of its kind; an id of no known kind is then
    // warned about and makes no flight. `bonus` above 0 shows as a badge.
    void CreateItemEffect(Engine::SceneObject& spawn, const QuantityTuple& item, float delay = 0.0f,
                          Engine::RectTransform* target = nullptr, int bonus = 0);
    // After `delay`, one flight every half second, in order; a second entry of an item's id rides on the
    // first one's flight as its bonus. The items are copied at the call. Returns at once.
    void CreateItemEffects(Engine::SceneObject& spawn, const std::vector<QuantityTuple>& items,
                           float delay = 0.0f);
    // A flight to `target` that runs `onCompleteAction` (may be empty) as it ends, 1.5 s after `delay`.
    void CreateItemEffect(Engine::SceneObject& spawn, Engine::RectTransform& target,
                          const QuantityTuple& item, std::function<void()> onCompleteAction, float delay);
    // A chest item popping out by `direction` (screen pixels) from the spawn (on the overlay canvas, or
    // with `overlay` a world object projected by the main camera), then flying to `target`.
    void CreatePowItemEffect(Engine::SceneObject& spawn, Engine::RectTransform& target,
                             const QuantityTuple& item, Engine::Vec2 direction,
                             std::function<void()> onCompleteAction, float delay, bool overlay);

    // A star bar filled to `fill` (0 to 1) flying to the experience bar; not kept among the live effects.
    StarRatingEffect* CreateStarRatingEffect(Engine::SceneObject& spawn, float fill);

    // A timer (or image timer) pinned over `target`, running `update` every frame, made by the
    // progress-timer manager and kept among the live effects, so that RemoveEffects destroys it too.
    PinnableText* CreateTimer(Engine::Transform& target, std::function<void(PinnableText&)> update);
    PinnableTimer* CreateTimerWithImages(Engine::Transform& target,
                                         std::function<void(PinnableTimer&)> update);

    // A free-standing speech bubble saying `text`, under this manager, pinned to `target` on the outline
    // of `extrudeFrom`, kept among the live effects and destroyed when it has hidden; returned unshown.
    // None, with a warning, without a bubble template.
    RevealableText* CreateSpeechBubble(Engine::Transform& target, Engine::SphereCollider& extrudeFrom,
                                       const std::string& text);

    // The minigame banner: scales in over 0.75 s, holds 3 s, scales out. A second text replaces the first
    // and shows for its own full time.
    void ShowText(const std::string& text);

    // Stops every release, flight routine and banner sequence, then destroys every live effect; stopped
    // flights never run their completion action.
    void RemoveEffects();
    // Keeps a live effect until it announces its destruction; none and one already kept are ignored.
    void AddEffect(IDestroyable* effect);
    std::size_t LiveEffectCount() const { return _effects.size(); }

    // The HUD rectangle an item of that kind flies to; null when the HUD lacks it.
    Engine::RectTransform* GetTargetForItem(ItemType type) const;

protected:
    void Awake() override { OnCreated(); }
    void OnCreated();

private:
    struct LiveEffect {
        IDestroyable* effect;
        bool tracked;                              // the effect is an engine object with a handle
        Engine::Handle<Engine::HandleTarget> life; // tests false once that object has gone
        Engine::EventToken token;
    };

    static void LogRequest(const Engine::SceneObject& spawn, const QuantityTuple& item);
    // The rise, swell and flight every reward shares, after the delay `d`: up for half a second, up again
    // for `rise`, then half a second into `target` while it shrinks.
    static void Fly(QuantityTupleEffect& effect, Engine::RectTransform& target, float d, float rise);
    QuantityTupleEffect* MakeEffect(Engine::SceneObject& spawn, const QuantityTuple& item);
    Engine::Routine Release(Engine::Handle<Engine::SceneObject> spawn, std::vector<QuantityTuple> items,
                            float delay);
    Engine::Routine FlyWithCompletion(Engine::Handle<QuantityTupleEffect> effect,
                                      std::function<void()> onCompleteAction, float delay);
    Engine::Routine FlyOut(Engine::Handle<Engine::SceneObject> spawn,
                           Engine::Handle<Engine::SceneObject> target, QuantityTuple item,
                           Engine::Vec2 direction, std::function<void()> onCompleteAction, float delay,
                           bool overlay);
    Engine::Routine Banner();
    Engine::Routine ScaleBacking(float from, float to, float duration);

    MainMenuButtonsHUD* _mainMenuButtonsHud = nullptr;
    CurrencyHUD* _currencyHUD = nullptr;
    MiniReservationsDisplay* _reservationsStrip = nullptr; // the guests' flights land there
    QuantityTupleEffect::Factory* _itemEffectFactory = nullptr;
    StarRatingEffect::Factory* _starRatingFactory = nullptr;
    RevealableText::Factory* _speechBubbleFactory = nullptr;
    ProgressTimerManager* _progressTimerManager = nullptr;
    Engine::Text* _text = nullptr;
    Engine::Image* _backingImage = nullptr;
    Engine::RoutineId _banner;
    std::vector<LiveEffect> _effects;
};

} // namespace Quillmere
