/*
 * Turns gameplay moments into named analytics events and holds them back until the service has
 * reported itself available. The Send methods build a name and parameters; most pass through
 * FireSessionEvent, which adds the first-session marking, and all end in FireEvent, which logs at
 * once or queues. Initialize starts the readiness check, whose answer stores the service pointer
 * and empties the queue. That pointer and the queue share one State behind a mutex, because the
 * answer comes on another thread.
 */
#include "core/services/AnalyticsManager.h"

#include "engine/base/Log.h"

namespace Quillmere {
namespace {

using Engine::AnalyticsParameter;
using Engine::IAnalyticsService;

AnalyticsParameter Text(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
}
AnalyticsParameter Number(std::string name, std::int64_t value) {
    return {std::move(name), value};
}

const char* StatusName(Engine::AnalyticsDependencyStatus status) {
    switch (status) {
    case Engine::AnalyticsDependencyStatus::Available:
        return "Available";
    case Engine::AnalyticsDependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a status value outside the two listed, so the error line still gets a
    // printable word.
    return "Unknown";
}

} // namespace

void AnalyticsManager::Initialize(IAnalyticsService& analyticsService) {
    // The callback holds the state weakly and does not capture `this`, so an answer that comes
    // after the manager is gone finds nothing to lock and ends. The service is kept as a plain
    // pointer and must outlive its use here.
    std::weak_ptr<State> weak = _state;
    analyticsService.CheckAndFixDependenciesAsync(
        [weak, service = &analyticsService](Engine::AnalyticsDependencyStatus status) {
            // On failure the pointer stays null, so IsReady remains false and later events keep
            // going to the bounded queue.
            if (status != Engine::AnalyticsDependencyStatus::Available) {
                Engine::Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                                   StatusName(status));
                return;
            }
            // Declared before the lock guard, so the mutex is released before this reference,
            // possibly the last one, lets the state go.
            std::shared_ptr<State> state = weak.lock();
            if (!state) return;
            std::lock_guard lock(state->mutex);
            // The pointer is set first because FlushQueue calls through it. Both steps share one
            // lock, so an event fired meanwhile on another thread waits and cannot overtake the
            // queued ones.
            state->analyticsApp = service;
            state->FlushQueue();
        });
}

bool AnalyticsManager::IsReady() const {
    std::lock_guard lock(_state->mutex);
    return _state->analyticsApp != nullptr;
}

void AnalyticsManager::State::FlushQueue() {
    while (!queuedEvents.empty()) {
        AnalyticEventStore next = std::move(queuedEvents.front());
        queuedEvents.pop_front();
        analyticsApp->LogEvent(next.EventKey, next.Parameters);
    }
}

void AnalyticsManager::FireEvent(AnalyticEventStore eventStore) {
    // Held during LogEvent as well. The mutex is not recursive, so a service must not call back
    // into FireEvent or IsReady from there.
    std::lock_guard lock(_state->mutex);
    if (_state->analyticsApp) {
        _state->analyticsApp->LogEvent(eventStore.EventKey, eventStore.Parameters);
        return;
    }
    Engine::Log::Warning("Analytics event " + eventStore.ToString() +
                         " arrived before the analytics service was ready");
    // Pushes first and trims after: with 256 events waiting, the 257th goes in, the oldest goes
    // out and 256 remain. The new event is always kept.
    _state->queuedEvents.push_back(std::move(eventStore));
    if (_state->queuedEvents.size() > MaxQueuedEvents) {
        _state->queuedEvents.pop_front();
        if (!_state->overflowWarned) {
            _state->overflowWarned = true;
            Engine::Log::Warning("The analytics service is still not ready: the oldest queued events are "
                                 "being dropped");
        }
    }
}

// The name and flag are settled when the event is fired, not when it is sent, so SetFirstSession
// does not rename events already queued. In a first session "HarvestPlant" becomes
// "FirstSession_HarvestPlant" with FirstSession = 1 as its last parameter; otherwise the name
// stays and the flag is 0.
void AnalyticsManager::FireSessionEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    parameters.push_back(Number("FirstSession", _isFirstSession ? 1 : 0));
    FireEvent({_isFirstSession ? "FirstSession_" + name : name, std::move(parameters)});
}

// Goes straight to FireEvent, so it carries no "FirstSession" parameter either.
void AnalyticsManager::SendOpenGameEvent() {
    FireEvent({"AppOpen", {}});
}
// The prefix also goes on the service's predefined names, so a first-session login is not sent
// under the plain EventLogin name.
void AnalyticsManager::SendLoginEvent() {
    FireSessionEvent(IAnalyticsService::EventLogin, {});
}
void AnalyticsManager::SendGameLoadedEvent() {
    FireSessionEvent("GameLoaded", {});
}

// In a first session the step becomes part of the name, so step "3" is sent as
// "FirstSession_TutorialStep_3"; later sessions share the one name "TutorialStep". The step id is
// a parameter in both cases, and the "FirstSession" flag in neither.
void AnalyticsManager::SendTutorialStepEvent(const std::string& stepId) {
    FireEvent({_isFirstSession ? "FirstSession_TutorialStep_" + stepId : "TutorialStep",
               {Text("TutorialStep", stepId)}});
}

void AnalyticsManager::SendTutorialCompleteEvent() {
    FireSessionEvent(IAnalyticsService::EventTutorialComplete, {});
}
void AnalyticsManager::SendHarvestPlantEvent(const std::string& plantId) {
    FireSessionEvent("HarvestPlant", {Text("PlantID", plantId)});
}
void AnalyticsManager::SendPlantAPlantEvent(const std::string& plantId) {
    FireSessionEvent("PlantAPlant", {Text("PlantID", plantId)});
}
void AnalyticsManager::SendBirdHappynessStepEvent(const std::string& birdId, std::int32_t step,
                                                  bool success) {
    // Success travels as 1 or 0, since the parameters built here are either text or integers.
    FireSessionEvent("BirdHappynessStep",
                     {Text("BirdID", birdId), Number("Step", step), Number("Success", success ? 1 : 0)});
}
void AnalyticsManager::SendNewLevelEvent(std::int32_t level, std::int64_t playtime) {
    FireSessionEvent(IAnalyticsService::EventLevelUp, {Number("Level", level), Number("Playtime", playtime)});
}
void AnalyticsManager::SendOpenMenuEvent(const std::string& menuId) {
    FireSessionEvent("OpenMenu", {Text("MenuID", menuId)});
}
void AnalyticsManager::SendBuyVendorItemEvent(const std::string& itemId, std::int32_t currencyRemaining) {
    FireSessionEvent("BuyVendorItem",
                     {Text("ItemID", itemId), Number("CurrencyRemaining", currencyRemaining)});
}
void AnalyticsManager::SendBuyAdEvent(const std::string& adId, std::int32_t currencyRemaining,
                                      std::int32_t birdsSummoned) {
    FireSessionEvent("BuyAd", {Text("AdId", adId), Number("CurrencyRemaining", currencyRemaining),
                               Number("BirdsSummoned", birdsSummoned)});
}
void AnalyticsManager::SendCraftItemEvent(const std::string& itemId, std::int32_t currencyRemaining) {
    FireSessionEvent("CraftItem", {Text("ItemID", itemId), Number("CurrencyRemaining", currencyRemaining)});
}
void AnalyticsManager::SendBirdInNestEvent(const std::string& birdId, std::int32_t timesSummoned) {
    FireSessionEvent("BirdInNest", {Text("BirdID", birdId), Number("TimesSummoned", timesSummoned)});
}
void AnalyticsManager::SendHurryEvent(const std::string& entityId, std::int32_t currencyRemaining) {
    FireSessionEvent("Hurry", {Text("EntityID", entityId), Number("CurrencyRemaining", currencyRemaining)});
}
void AnalyticsManager::SendBuyShopPackEvent(const std::string& packId, std::int64_t playtime) {
    FireSessionEvent("BuyShopPack", {Text("PackID", packId), Number("Playtime", playtime)});
}

} // namespace Quillmere
