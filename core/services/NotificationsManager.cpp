/*
 * Wraps the device's notification service and decides whether a guest reminder is due. Initialise
 * stores the services and tries to start the scheduler; the scheduling and clearing methods check
 * it again before use. CreateFutureNotifications picks the delay and passes it to
 * ScheduleNotification.
 */
#include "core/services/NotificationsManager.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "core/ports/IGuestCooldowns.h"
#include "core/ports/INotificationSettings.h"
#include "engine/base/Log.h"

namespace Quillmere {

void NotificationsManager::Initialise(INotificationSettings& notificationSettings,
                                      IGuestCooldowns& guestCooldowns,
                                      Engine::ILocalNotifications& notificationsService) {
    _settingsManager = &notificationSettings;
    _birdEntityManager = &guestCooldowns;
    _notificationsService = &notificationsService;
    // Must follow the assignments above, because it uses the service pointer.
    CheckInitialized();
}

void NotificationsManager::CheckInitialized() {
    try {
        // The flag limits this log line to the first call; the initialisation check below runs on
        // every call.
        if (!_fetched) {
            Engine::Log::Info("Fetching the local notifications service");
            _fetched = true;
        }
        if (!_notificationsService->IsInitialized()) {
            Engine::Log::Info("Initialising the local notifications service");
            _notificationsService->Initialize();
        }
    } catch (const std::exception& error) {
        // A failure ends here, so callers carry on, and the next call tries again if the service
        // still reports itself uninitialised.
        Engine::Log::Warning(std::string("Unable to initialise up notifications: ") + error.what());
    }
}

void NotificationsManager::ScheduleNotification(std::int32_t seconds, const std::string& title,
                                                const std::string& text, std::int32_t id) {
    Engine::Log::Info("Notification in " + std::to_string(seconds) + " seconds : " + title);
    CheckInitialized();
    try {
        _notificationsService->ScheduleOneOff(id, title, text, seconds, _gameIcon);
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("Unable to set up notifications: ") + error.what());
    }
}

void NotificationsManager::ScheduleRepeatedNotification(std::int32_t firstSeconds, std::int32_t repeatSeconds,
                                                        const std::string& title, const std::string& text,
                                                        std::int32_t id) {
    CheckInitialized();
    try {
        _notificationsService->ScheduleRepeating(id, title, text, firstSeconds, repeatSeconds);
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("Unable to set up notifications: ") + error.what());
    }
}

void NotificationsManager::ClearAllNotifications() {
    CheckInitialized();
    _notificationsService->CancelAll();
}

void NotificationsManager::CreateFutureNotifications() {
    if (!_settingsManager->AllowNotifications()) return;
    // Stays 0 when there are no guests or no cooldown is left, which fails the test below and
    // schedules nothing.
    std::int64_t longest = 0;
    for (std::int64_t remaining : _birdEntityManager->GetGuestCooldownsRemaining())
        if (remaining >= 1 && remaining > longest) longest = remaining;
    // Remaining times of 0, 300 and 4000 give a reminder in 4000 seconds; a longest of exactly 600
    // gives none. The 64-bit value is capped before the cast so that it fits the scheduler's
    // 32-bit seconds.
    if (longest > MinimumReminderSeconds)
        ScheduleNotification(static_cast<std::int32_t>(std::min<std::int64_t>(longest, INT32_MAX)),
                             ReminderTitle, ReminderText,
                             static_cast<std::int32_t>(Notifications::BirdReady));
}

// WaterTree's own id is also 0, so a result of 0 does not by itself show that the lookup failed.
std::int32_t NotificationsManager::GetNotificationID(Notifications kind) const {
    auto it = _notificationIDs.find(kind);
    if (it != _notificationIDs.end()) return it->second;
    Engine::Log::Error("Notification Key does not exist");
    return 0;
}

} // namespace Quillmere
