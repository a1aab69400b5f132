#pragma once
// Reports gameplay events to the analytics service. Events sent before the service is ready wait in
// a bounded queue and reach it in order once it is; in a first session every name but "AppOpen"
// carries the prefix "FirstSession_".

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/IAnalyticsService.h"

namespace Quillmere {

class AnalyticsManager {
public:
    struct AnalyticEventStore {
        std::string EventKey; // the name as sent
        std::vector<Engine::AnalyticsParameter> Parameters;

        std::string ToString() const { return "Analytic(" + EventKey + ")"; }
    };

    // Events waiting for readiness beyond this many push the oldest out (one warning per run).
    static constexpr std::size_t MaxQueuedEvents = 256;

    AnalyticsManager() = default;
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // Injected: asks the service for readiness, which it answers on a worker thread.
    void Initialize(Engine::IAnalyticsService& analyticsService);

    // First session: lasts for the run.
    void SetFirstSession() { _isFirstSession = true; }
    bool IsFirstSession() const { return _isFirstSession; }
    bool IsReady() const;

    // Events
    void SendOpenGameEvent();
    void SendLoginEvent();
    void SendGameLoadedEvent();
    void SendTutorialStepEvent(const std::string& stepId);
    void SendTutorialCompleteEvent();
    void SendHarvestPlantEvent(const std::string& plantId);
    void SendPlantAPlantEvent(const std::string& plantId);
    void SendBirdHappynessStepEvent(const std::string& birdId, std::int32_t step, bool success);
    void SendNewLevelEvent(std::int32_t level, std::int64_t playtime);
    void SendOpenMenuEvent(const std::string& menuId);
    void SendBuyVendorItemEvent(const std::string& itemId, std::int32_t currencyRemaining);
    void SendBuyAdEvent(const std::string& adId, std::int32_t currencyRemaining, std::int32_t birdsSummoned);
    void SendCraftItemEvent(const std::string& itemId, std::int32_t currencyRemaining);
    void SendBirdInNestEvent(const std::string& birdId, std::int32_t timesSummoned);
    void SendHurryEvent(const std::string& entityId, std::int32_t currencyRemaining);
    void SendBuyShopPackEvent(const std::string& packId, std::int64_t playtime);

    // Sends now when ready, else queues.
    void FireEvent(AnalyticEventStore eventStore);

private:
    // Shared with the readiness answer, which may arrive on its worker thread after this manager went.
    struct State {
        std::mutex mutex;
        Engine::IAnalyticsService* analyticsApp = nullptr; // set once ready
        std::deque<AnalyticEventStore> queuedEvents;
        bool overflowWarned = false;
        void FlushQueue(); // under the lock
    };

    // "name" or "FirstSession_name", with the "FirstSession" flag appended to `parameters`.
    void FireSessionEvent(const std::string& name, std::vector<Engine::AnalyticsParameter> parameters);

    std::shared_ptr<State> _state = std::make_shared<State>();
    bool _isFirstSession = false;
};

} // namespace Quillmere
