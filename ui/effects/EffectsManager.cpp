/*
 * Sends reward effects from a scene object to the HUD and keeps most of the live ones in a list
 * for bulk removal. A request is resolved to a target rectangle, a factory makes the effect, its
 * animation steps are queued with start times, and AddEffect registers it. Routines do whatever
 * has to wait: paced releases, completion actions and the banner. They hold handles to objects
 * that may go during the wait. Initialize must run before the first item effect, star rating or
 * timer, because those factories and the timer manager are used unchecked; the banner needs
 * OnCreated.
 */
#include "ui/effects/EffectsManager.h"

#include <algorithm>

#include "core/data/ItemIdResolver.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/extensions/Easing.h"
#include "world/entities/IDestroyable.h"

namespace Quillmere {

EffectsManager::ItemTarget EffectsManager::TargetFor(ItemType type) {
    switch (type) {
    case ItemType::Bird:
    case ItemType::VIP:
        return ItemTarget::Reservations;
    case ItemType::AdvertisingCurrency:
        return ItemTarget::AdvertisingCurrency;
    case ItemType::DeliveryCurrency:
        return ItemTarget::DeliveryCurrency;
    case ItemType::HurryCurrency:
        return ItemTarget::HurryCurrency;
    case ItemType::UnlockCurrency:
        return ItemTarget::UnlockCurrency;
    case ItemType::XP:
        return ItemTarget::Level;
    // Kinds without a counter of their own land on the crafting button. Invalid would end here
    // too, which is why CreateItemEffect rejects it before asking for a target.
    default:
        return ItemTarget::CraftingButton;
    }
}

void EffectsManager::Initialize(MainMenuButtonsHUD& mainMenuButtonsHud, CurrencyHUD& currencyHUD,
                                QuantityTupleEffect::Factory& itemEffectFactory,
                                ProgressTimerManager& progressTimerManager,
                                StarRatingEffect::Factory& starRatingFactory,
                                Engine::Optional<MiniReservationsDisplay> reservationsStrip,
                                Engine::Optional<RevealableText::Factory> speechBubbleFactory) {
    // The strip and the speech bubble factory are optional and may be null from here on, so their
    // users test them first.
    _reservationsStrip = reservationsStrip.Get();
    _starRatingFactory = &starRatingFactory;
    _speechBubbleFactory = speechBubbleFactory.Get();
    _progressTimerManager = &progressTimerManager;
    _mainMenuButtonsHud = &mainMenuButtonsHud;
    _currencyHUD = &currencyHUD;
    _itemEffectFactory = &itemEffectFactory;
}

// A child that is not found leaves its pointer null, and ShowText then reports the missing banner
// instead of using it.
void EffectsManager::OnCreated() {
    if (Engine::SceneObject* text = GetSceneObject().FindChild(BannerTextPath))
        _text = text->GetComponent<Engine::Text>();
    if (Engine::SceneObject* backing = GetSceneObject().FindChild(BannerPath))
        _backingImage = backing->GetComponent<Engine::Image>();
}

Engine::RectTransform* EffectsManager::GetTargetForItem(ItemType type) const {
    // Before Initialize there is no target for any kind, not even for the reservations strip.
    if (!_mainMenuButtonsHud || !_currencyHUD) return nullptr;
    switch (TargetFor(type)) {
    case ItemTarget::AdvertisingCurrency:
        return _currencyHUD->AdvertisingCurrency();
    case ItemTarget::DeliveryCurrency:
        return _currencyHUD->DeliveryCurrency();
    case ItemTarget::HurryCurrency:
        return _currencyHUD->HurryCurrency();
    case ItemTarget::UnlockCurrency:
        return _currencyHUD->UnlockCurrency();
    case ItemTarget::Level:
        return _currencyHUD->Level();
    case ItemTarget::CraftingButton:
        return _mainMenuButtonsHud->CraftingMenuButton();
    case ItemTarget::Reservations:
        return _reservationsStrip ? _reservationsStrip->RectTransform() : nullptr;
    }
    return nullptr;
}

void EffectsManager::LogRequest(const Engine::SceneObject& spawn, const QuantityTuple& item) {
    Engine::Log::Info("Item effect " + item.id + " x" + std::to_string(item.quant) + " from " +
                      spawn.GetName());
}

// The steps overlap by their start times, not by their order in the chain. With d = 0 and rise =
// 0.5 the first climb runs from 0 to 0.5 s, the second to 1.0 s and the flight to 1.5 s. The total
// is d + 1.0 + rise, and callers that destroy the effect rely on that sum, so a change of timing
// here must be carried over to them.
void EffectsManager::Fly(QuantityTupleEffect& effect, Engine::RectTransform& target, float d, float rise) {
    effect.AnimateAlpha(0.0f, 1.0f, 0.25f, d, Easing::Cubic::In)
        ->AnimateUp(75.0f, 0.5f, d, Easing::Exponential::Out)
        ->AnimateScale(4.0f, 2.0f, 0.25f, d, Easing::Cubic::In, Easing::Exponential::Out)
        ->AnimateUp(75.0f, rise, d + 0.5f, Easing::Cubic::Out)
        ->AnimateTo(target, 0.5f, d + 0.5f + rise, Easing::Sinusoidal::In, Easing::Cubic::Out, false)
        ->AnimateScale(2.0f, 0.5f, 0.5f, d + 0.5f + rise, Easing::Exponential::Out, Easing::Quartic::InOut);
}

QuantityTupleEffect* EffectsManager::MakeEffect(Engine::SceneObject& spawn, const QuantityTuple& item) {
    return _itemEffectFactory->Create(GetTransform(), spawn.GetTransform(), item);
}

void EffectsManager::CreateItemEffect(Engine::SceneObject& spawn, const QuantityTuple& item, float delay,
                                      Engine::RectTransform* target, int bonus) {
    LogRequest(spawn, item);
    // A target given by the caller skips the lookup by id, so an item of unknown kind can still
    // fly when its destination is known.
    if (!target || target->GetSceneObject().IsDestroyed()) {
        // An id of no known kind has nowhere to fly: warned about, never thrown, so that the caller
        // still pays and the rest of a release still flies.
        const ItemType type = ItemIdResolver::TryGetItemTypeFromID(item.id);
        if (type == ItemType::Invalid) {
            Engine::Log::Warning(item.id + " is not a valid item identifier: no item effect");
            return;
        }
        target = GetTargetForItem(type);
        if (!target) {
            Engine::Log::Warning("The HUD has no place for " + item.id + " to fly to: no item effect");
            return;
        }
    }
    // The whole flight of "_XP" therefore lasts 2.5 s after the delay, and that of other items 1.5
    // s.
    const float rise = item.id == "_XP" ? 1.5f : 0.5f; // experience hangs in the air before it flies
    QuantityTupleEffect* effect = MakeEffect(spawn, item);
    Fly(*effect, *target, delay, rise);
    // The lifetime equals the length of the flight in Fly, so the effect goes as it reaches the
    // target.
    effect->SetMinViewableQuantity(2)->ShowBonus(bonus)->DestroyAfter(delay + 1.0f + rise);
    AddEffect(effect);
}

void EffectsManager::CreateItemEffects(Engine::SceneObject& spawn, const std::vector<QuantityTuple>& items,
                                       float delay) {
    // Copied now: the caller's list may change or go before the delay is over.
    StartRoutine(Release(&spawn, items, delay));
}

Engine::Routine EffectsManager::Release(Engine::Handle<Engine::SceneObject> spawn,
                                        std::vector<QuantityTuple> items, float delay) {
    if (delay > 0.0f) co_await Engine::WaitForSeconds{delay};
    while (!items.empty()) {
        // Copied because the erase below invalidates a reference to the front. Erasing before the
        // search also keeps the item from being found as its own twin.
        const QuantityTuple first = items.front();
        items.erase(items.begin());
        int bonus = 0;
        // Takes just the next entry with the same id. For A x5, B x1, A x2 the first flight is A
        // x5 with bonus 2 and the second is B. A third A would stay in the list and get its own
        // flight later.
        const auto twin = std::find_if(items.begin(), items.end(),
                                       [&](const QuantityTuple& other) { return other.id == first.id; });
        if (twin != items.end()) {
            bonus = twin->quant;
            items.erase(twin);
        }
        // The spawn may be destroyed between two flights. The remaining items are then used up at
        // the same pace without a flight.
        if (spawn && !spawn->IsDestroyed()) CreateItemEffect(*spawn, first, 0.0f, nullptr, bonus);
        co_await Engine::WaitForSeconds{ReleaseInterval};
    }
}

void EffectsManager::CreateItemEffect(Engine::SceneObject& spawn, Engine::RectTransform& target,
                                      const QuantityTuple& item, std::function<void()> onCompleteAction,
                                      float delay) {
    LogRequest(spawn, item);
    QuantityTupleEffect* effect = MakeEffect(spawn, item);
    // The rise is 0.5 for every item here, "_XP" included, because FlyWithCompletion waits a fixed
    // 1.5 s after the delay.
    Fly(*effect, target, delay, 0.5f);
    effect->SetMinViewableQuantity(2);
    AddEffect(effect);
    StartRoutine(FlyWithCompletion(effect, std::move(onCompleteAction), delay));
}

// Ends the flight from outside instead of by DestroyAfter, so that the action and the removal
// happen in a fixed order.
Engine::Routine EffectsManager::FlyWithCompletion(Engine::Handle<QuantityTupleEffect> effect,
                                                  std::function<void()> onCompleteAction, float delay) {
    co_await Engine::WaitForSeconds{delay + 1.5f};
    // The action runs even if the effect has already gone. The handle is tested after it, so an
    // effect destroyed by the action is not destroyed twice.
    if (onCompleteAction) onCompleteAction();
    if (effect) effect->Destroy();
}

// Both objects are passed on as handles and the item is copied, since the routine outlasts this
// call. The target goes by its scene object, and FlyOut gets the rectangle back from it.
void EffectsManager::CreatePowItemEffect(Engine::SceneObject& spawn, Engine::RectTransform& target,
                                         const QuantityTuple& item, Engine::Vec2 direction,
                                         std::function<void()> onCompleteAction, float delay, bool overlay) {
    StartRoutine(FlyOut(&spawn, &target.GetSceneObject(), item, direction, std::move(onCompleteAction), delay,
                        overlay));
}

Engine::Routine EffectsManager::FlyOut(Engine::Handle<Engine::SceneObject> spawn,
                                       Engine::Handle<Engine::SceneObject> target, QuantityTuple item,
                                       Engine::Vec2 direction, std::function<void()> onCompleteAction,
                                       float delay, bool overlay) {
    // An early end here or at the rectangle check below makes no effect and does not run the
    // completion action.
    if (!spawn || !target) co_return;
    Engine::Vec3 pop = spawn->GetTransform().GetPosition();
    if (overlay) {
        if (Engine::Camera* camera = Engine::Camera::GetMain()) pop = camera->WorldToScreenPoint(pop);
    }
    // A spawn at (400, 300) with direction (50, -20) pops out to (450, 280). Depth is dropped
    // because the effect moves in the plane of the canvas.
    pop = {pop.x + direction.x, pop.y + direction.y, 0.0f};
    auto* targetRect = dynamic_cast<Engine::RectTransform*>(&target->GetTransform());
    if (!targetRect) co_return;
    const float d = delay;
    LogRequest(*spawn, item);
    QuantityTupleEffect* created = MakeEffect(*spawn, item);
    // The scale steps are not listed in time order: the growth from 2 to 3 starts at d + 1.0 and
    // ends at d + 1.35, where the shrink from 3 begins. The item reaches its pop position at d +
    // 0.5, rests there, and leaves for the target at d + 1.2.
    created->AnimateAlpha(0.0f, 1.0f, 0.25f, d, Easing::Cubic::In)
        ->AnimateTo(pop, 0.5f, d, Easing::Exponential::In, Easing::Exponential::In)
        ->AnimateScale(1.0f, 4.0f, 0.25f, d, Easing::Cubic::In, Easing::Cubic::In)
        ->AnimateScale(4.0f, 2.0f, 0.25f, d + 0.25f, Easing::Cubic::Out, Easing::Cubic::Out)
        ->AnimateTo(*targetRect, 0.5f, d + 1.2f, Easing::Sinusoidal::In, Easing::Cubic::Out, false)
        ->AnimateScale(3.0f, 0.5f, 0.65f, d + 1.35f, Easing::Exponential::Out, Easing::Exponential::Out)
        ->AnimateScale(2.0f, 3.0f, 0.35f, d + 1.0f, Easing::Cubic::In, Easing::Cubic::In)
        ->SetMinViewableQuantity(2);
    // Taken before the wait, because the raw pointer may dangle once the routine resumes.
    Engine::Handle<QuantityTupleEffect> effect(created);
    AddEffect(created);
    // The flight to the target starts at d + 1.2 and takes 0.5 s, so the action runs on arrival.
    co_await Engine::WaitForSeconds{d + 1.7f};
    if (onCompleteAction) onCompleteAction();
    if (effect) effect->Destroy();
}

// The returned pointer is good for 1.5 s at most, as the effect destroys itself then.
// RemoveEffects does not reach it.
StarRatingEffect* EffectsManager::CreateStarRatingEffect(Engine::SceneObject& spawn, float fill) {
    StarRatingEffect* effect = _starRatingFactory->Create(GetTransform(), spawn.GetTransform());
    effect->SetFill(fill);
    if (Engine::RectTransform* level = _currencyHUD ? _currencyHUD->Level() : nullptr)
        Fly(*effect, *level, 0.0f, 0.5f);
    else
        Engine::Log::Warning("The HUD has no experience bar for the star rating to fly to");
    // Matches Fly with no delay and a rise of 0.5. It is also set when there is no bar to fly to,
    // so the stars do not stay behind.
    effect->DestroyAfter(1.5f);
    return effect;
}

PinnableText* EffectsManager::CreateTimer(Engine::Transform& target,
                                          std::function<void(PinnableText&)> update) {
    PinnableText* timer = _progressTimerManager->CreateTimer(target, std::move(update));
    AddEffect(timer);
    return timer;
}

RevealableText* EffectsManager::CreateSpeechBubble(Engine::Transform& target,
                                                   Engine::SphereCollider& extrudeFrom,
                                                   const std::string& text) {
    if (!_speechBubbleFactory) {
        Engine::Log::Warning("No speech bubble template: \"" + text + "\" is not said");
        return nullptr;
    }
    RevealableText* bubble = _speechBubbleFactory->Create();
    bubble->SetText(text);
    bubble->SetParent(GetTransform());
    bubble->PinTo(target);
    bubble->ExtrudeFrom(extrudeFrom);
    // Destroying the hidden bubble also takes it off the live list, through the handler that
    // AddEffect subscribes.
    bubble->SetOnHide([](PinnableText& hidden) { hidden.Destroy(); });
    AddEffect(bubble);
    return bubble;
}

PinnableTimer* EffectsManager::CreateTimerWithImages(Engine::Transform& target,
                                                     std::function<void(PinnableTimer&)> update) {
    PinnableTimer* timer = _progressTimerManager->CreateTimerWithImages(target, std::move(update));
    AddEffect(timer);
    return timer;
}

void EffectsManager::ShowText(const std::string& text) {
    // Both parts are required, because Banner and ScaleBacking use them without a check.
    if (!_text || !_backingImage) {
        Engine::Log::Error(GetSceneObject().GetName() + " has no \"" + BannerTextPath + "\" banner");
        return;
    }
    _text->SetText(text);
    _text->GetSceneObject().SetActive(true);
    _backingImage->GetSceneObject().SetActive(true);
    // Starts at nothing, so a banner still open from an earlier text does not show the new one at
    // full size. The text lies under the backing and scales with it.
    _backingImage->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    // The new text takes the banner for its own full time; the old sequence would switch it off early.
    if (_banner) StopRoutine(_banner);
    _banner = StartRoutine(Banner());
}

// One showing takes 0.75 + 3 + 0.75 = 4.5 s. Both objects are switched off only after the backing
// has shrunk to zero.
Engine::Routine EffectsManager::Banner() {
    co_await ScaleBacking(0.0f, 1.0f, BannerScaleTime);
    co_await Engine::WaitForSeconds{BannerHoldTime};
    co_await ScaleBacking(1.0f, 0.0f, BannerScaleTime);
    _text->GetSceneObject().SetActive(false);
    _backingImage->GetSceneObject().SetActive(false);
}

Engine::Routine EffectsManager::ScaleBacking(float from, float to, float duration) {
    Engine::Transform& backing = _backingImage->GetTransform();
    const Easing::Function easing = to > from ? Easing::Quartic::Out : Easing::Quartic::In;
    // The time advances after the wait, by the length of the new frame. With frames of 0.25 s and
    // a duration of 0.75 s the steps are at 0, 0.25 and 0.5. A duration of 0 skips the loop, and
    // with it the division.
    for (float time = 0.0f; time < duration; time += Engine::Time::deltaTime()) {
        const float scale = from + (to - from) * easing(time / duration);
        backing.SetLocalScale({scale, scale, 1.0f});
        co_await Engine::NextFrame{};
    }
    // The loop stops short of the full duration, so the end value is set exactly here.
    backing.SetLocalScale({to, to, 1.0f});
}

void EffectsManager::AddEffect(IDestroyable* effect) {
    if (!effect) return;
    if (std::any_of(_effects.begin(), _effects.end(),
                    [&](const LiveEffect& live) { return live.effect == effect; }))
        return;
    // The handler looks its entry up by address when it runs, since the token to unsubscribe with
    // does not exist until Subscribe returns.
    const Engine::EventToken token = effect->OnDestroying.Subscribe(this, [this](IDestroyable& going) {
        const auto live = std::find_if(_effects.begin(), _effects.end(),
                                       [&](const LiveEffect& entry) { return entry.effect == &going; });
        if (live == _effects.end()) return;
        // Must come before the erase, which destroys the entry that holds the token.
        going.OnDestroying.Unsubscribe(live->token);
        _effects.erase(live);
    });
    // An effect that is not an engine object gives null here. The flag records this, so that its
    // empty handle is not mistaken for an object that has gone.
    auto* object = dynamic_cast<Engine::HandleTarget*>(effect);
    _effects.push_back({effect, object != nullptr, Engine::Handle<Engine::HandleTarget>(object), token});
}

void EffectsManager::RemoveEffects() {
    // Comes first, so that no waiting routine can make a new effect or run its action during the
    // removal.
    StopAllRoutines();
    // Each Destroy can erase its entry from the list through the handler in AddEffect, which would
    // upset a loop over the list itself.
    const std::vector<LiveEffect> live = _effects;
    for (const LiveEffect& entry : live) {
        // The handle is tested at each entry's turn, so an effect that went along with an earlier
        // one is skipped. Untracked effects are destroyed without this test.
        if (!entry.tracked || entry.life) entry.effect->Destroy();
    }
    _effects.clear();
}

} // namespace Quillmere
