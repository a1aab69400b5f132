#pragma once
// Schedules the game's one local notification: when the player leaves while guests are on a long
// cooldown, the device reminds the player when the longest of them ends.

#include <cstdint>
#include <map>
#include <string>

#include "engine/device/ILocalNotifications.h"

namespace Quillmere {

class IGuestCooldowns;
class INotificationSettings;

enum class Notifications : std::int32_t {
    WaterTree = 0,
    NewArrival = 1,
    OldArrival = 2,
    PlantReady = 3,
    BirdReady = 4
};

class NotificationsManager {
public:
    static constexpr std::int64_t MinimumReminderSeconds = 600; // a reminder needs a longer wait than this
    static constexpr const char* ReminderTitle = "Your Roostel needs you!";
    static constexpr const char* ReminderText = "All of your guests need attention!";

    // Injected.
    void Initialise(INotificationSettings& notificationSettings, IGuestCooldowns& guestCooldowns,
                    Engine::ILocalNotifications& notificationsService);

    // The device scheduler. Its errors are logged as warnings and otherwise ignored.
    void CheckInitialized();
    void ScheduleNotification(std::int32_t seconds, const std::string& title, const std::string& text,
                              std::int32_t id);
    void ScheduleRepeatedNotification(std::int32_t firstSeconds, std::int32_t repeatSeconds,
                                      const std::string& title, const std::string& text, std::int32_t id);
    void ClearAllNotifications();

    // The guest reminder: id 4 after the longest remaining cooldown, when that is above 600 s and the
    // player allows notifications. Never cancels first; the callers do.
    void CreateFutureNotifications();

    // The id of a kind; 0 (with an error logged) for a kind without one.
    std::int32_t GetNotificationID(Notifications kind) const;

private:
    INotificationSettings* _settingsManager = nullptr;
    IGuestCooldowns* _birdEntityManager = nullptr;
    Engine::ILocalNotifications* _notificationsService = nullptr;
    bool _fetched = false;
    std::map<Notifications, std::int32_t> _notificationIDs{{Notifications::WaterTree, 0}};
    std::map<std::string, std::string> _gameIcon{{"image_url", ""}};
};

} // namespace Quillmere
