/*
 * Answers questions about the settings held in Data by choosing the value for the running
 * platform, build or moment. Initialize must come first for whatever depends on the device or
 * build, and Data must be filled before anything is read through Settings. Nothing is cached, so
 * new settings count from the next call, but references and pointers handed out earlier point into
 * the old contents.
 */
#include "platform/PlatformSettingsManager.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "platform/DateTimeManager.h"

namespace Tarnwick {

// Keeps addresses, not copies, so both objects must outlive their use here.
void PlatformSettingsManager::Initialize(const IGlobalSettings& globalSettings,
                                         const Engine::IDeviceIdentity& device) {
    _globalSettings = &globalSettings;
    _device = &device;
}

// The other methods reach Data through this check, so settings that have not arrived raise an
// error instead of passing for zeros.
const PlatformSettingsData& PlatformSettingsManager::Settings() const {
    if (!Data) throw std::logic_error("Platform settings asked for before the service sent them");
    return *Data;
}

bool PlatformSettingsManager::IsAndroid() const {
    if (!_device) throw std::logic_error("PlatformSettingsManager used before Initialize");
    return _device->Platform() == Engine::RuntimePlatform::Android;
}

int PlatformSettingsManager::ServerVersion() const {
    return Settings().version;
}

bool PlatformSettingsManager::ServerVersionHasValue() const {
    return Settings().version > 0;
}

// Any platform other than Android gets the iOS number, here and in the next two getters. IsAndroid
// runs first, so a missing Initialize is reported before missing settings.
float PlatformSettingsManager::MinVersion() const {
    return IsAndroid() ? Settings().min_version_android : Settings().min_version_ios;
}

float PlatformSettingsManager::RecommendedVersion() const {
    return IsAndroid() ? Settings().recommended_version_android : Settings().recommended_version_ios;
}

float PlatformSettingsManager::MaxAnalyticsBuild() const {
    return IsAndroid() ? Settings().max_analytics_version_android : Settings().max_analytics_version_ios;
}

// Unlike the version getters, this sends platforms other than iPhone and Android to the web page.
std::string PlatformSettingsManager::StoreURL() const {
    if (!_device) throw std::logic_error("PlatformSettingsManager used before Initialize");
    switch (_device->Platform()) {
    case Engine::RuntimePlatform::IPhone:
        return Settings().store_url_ios;
    case Engine::RuntimePlatform::Android:
        return Settings().store_url_android;
    default:
        return Settings().store_url_web;
    }
}

// Picks the pair with the highest maxBuild not above the build. For build 120 and pairs 100, 110
// and 130, it skips 130 and returns the version of 110; build 90 matches none and gives no value.
std::optional<std::string> PlatformSettingsManager::GetDLCVersion() const {
    if (!_globalSettings) throw std::logic_error("PlatformSettingsManager used before Initialize");
    const int build = _globalSettings->BuildNumber();
    const auto& pairs =
        IsAndroid() ? Settings().settings.dlcVersionsAndroid : Settings().settings.dlcVersionsiOS;
    const DLCBuildVersionPair* chosen = nullptr;
    for (const auto& pair : pairs) {
        if (pair.maxBuild > static_cast<float>(build)) continue;
        // List order matters only for a tie, where >= lets the later pair win.
        if (!chosen || pair.maxBuild >= chosen->maxBuild) chosen = &pair;
    }
    std::optional<std::string> version;
    if (chosen) version = chosen->dlcVersion;
    // A missing version is logged as empty text, while the caller still receives no value.
    Engine::Log::Info("BuildVersion: " + std::to_string(build) +
                      " <==requires==> DLC version: " + version.value_or(""));
    return version;
}

// Gives no value unless both halves exist, so callers never get a bare version. They are joined
// without a separator, so dlc_url has to end with any slash it needs.
std::optional<std::string> PlatformSettingsManager::GetDLCEndPoint() const {
    std::optional<std::string> version = GetDLCVersion();
    if (!version || Settings().dlc_url.empty()) return std::nullopt;
    return Settings().dlc_url + *version;
}

// Null means the game has no calendar at all; a known game without items yields an empty list.
const std::vector<CalendarItem>* PlatformSettingsManager::GetCalendarForGame(TarnwickGame game) const {
    const InnerPlatformSettings& games = Settings().settings.platformSettings;
    switch (game) {
    case TarnwickGame::Zephyrine:
        return &games.Zephyrine.calendar;
    case TarnwickGame::Lumenfall:
        return &games.Lumenfall.calendar;
    case TarnwickGame::Ripplet:
        return &games.Ripplet.calendar;
    case TarnwickGame::Purrloft:
        return &games.Purrloft.calendar;
    default:
        return nullptr;
    }
}

const CalendarItem* PlatformSettingsManager::FirstActiveItem(TarnwickGame game) const {
    const std::vector<CalendarItem>* calendar = GetCalendarForGame(game);
    if (!calendar) return nullptr;
    // Read once, so that all items are judged against the same moment.
    const std::int64_t now = DateTimeManager::GetUnixTimeStampNow();
    for (const CalendarItem& item : *calendar) {
        // When items overlap, the one listed first wins, whatever its start time.
        if (item.startTime <= now && now < item.endTime) return &item;
    }
    return nullptr;
}

bool PlatformSettingsManager::IsEventActiveForGame(TarnwickGame game) const {
    return FirstActiveItem(game) != nullptr;
}

// Judges that first active item alone: if a running event is listed before a running bonus, the
// answer is Event.
CalendarEventType PlatformSettingsManager::GetActiveEventTypeForGame(TarnwickGame game) const {
    const CalendarItem* item = FirstActiveItem(game);
    if (!item) return CalendarEventType::None;
    return item->type == TarnwickGameCalendar::EVENT_TYPE_SALE ? CalendarEventType::Bonus
                                                               : CalendarEventType::Event;
}

} // namespace Tarnwick
