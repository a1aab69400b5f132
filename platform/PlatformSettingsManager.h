#pragma once
// Holds the platform settings for the run and answers per-platform questions from them: version
// gates, the store page, the content version and end point, and the other games' event calendars.

#include <optional>
#include <string>
#include <vector>

#include "engine/device/IDeviceIdentity.h"
#include "platform/IGlobalSettings.h"
#include "platform/PlatformSettingsData.h"

namespace Tarnwick {

class PlatformSettingsManager {
public:
    void Initialize(const IGlobalSettings& globalSettings, const Engine::IDeviceIdentity& device);

    // The settings the start-up stored; none before. Every query below needs them and throws
    // std::logic_error when asked before they arrived.
    std::optional<PlatformSettingsData> Data;

    // Server version and gates. Android reads the _android fields, every other platform the _ios ones.
    int ServerVersion() const;
    bool ServerVersionHasValue() const;
    float MinVersion() const;
    float RecommendedVersion() const;
    float MaxAnalyticsBuild() const;
    std::string StoreURL() const;

    // Content: the version for this build (the highest maxBuild not above the build number, the last
    // of equals), and the end point dlc_url + version; none when either is missing.
    std::optional<std::string> GetDLCVersion() const;
    std::optional<std::string> GetDLCEndPoint() const;

    // Calendars of the maker's other games; an absent calendar is an empty one. An item is active from
    // its startTime (inclusive) to its endTime (exclusive), against DateTimeManager's clock.
    const std::vector<CalendarItem>* GetCalendarForGame(TarnwickGame game) const;
    bool IsEventActiveForGame(TarnwickGame game) const;
    CalendarEventType GetActiveEventTypeForGame(TarnwickGame game) const;

private:
    const PlatformSettingsData& Settings() const;
    bool IsAndroid() const;
    const CalendarItem* FirstActiveItem(TarnwickGame game) const;

    const IGlobalSettings* _globalSettings = nullptr;
    const Engine::IDeviceIdentity* _device = nullptr;
};

} // namespace Tarnwick
