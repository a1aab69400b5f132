/*
 * Answers device questions from the injected services, with the global settings able to override
 * the language. The connection check is the one stateful flow: callers queue in a shared
 * CheckState, the first of them starts a request, and AnswerAll hands its result to the whole
 * queue. The HTTP reply holds that state weakly, so a reply that comes after the manager is gone
 * finds nothing to answer.
 */
#include "platform/DeviceManager.h"

#include <array>
#include <ctime>
#include <stdexcept>

#include "engine/base/Log.h"

namespace Tarnwick {
namespace {

// Indexed by the numeric value of Engine::SystemLanguage, so the order must follow that enum:
// value 10 gives "en", value 39 gives "vi".
constexpr std::array<const char*, 43> kLanguageCodes = {
    "af", "ar", "eu", "by", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi", "fr",
    "de", "el", "iw", "hu", "is", "in", "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro",
    "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "EN", "EN", "en",
};

std::string LocalDateTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

} // namespace

DeviceManager::DeviceManager(IGlobalSettings& globalSettings, std::string serverUrl_, Services services)
    : _globalSettings(globalSettings), serverUrl(std::move(serverUrl_)), _services(std::move(services)) {
    // The members are tested because the parameter has already been moved from.
    if (!_services.http || !_services.language || !_services.reachability || !_services.appVersion ||
        !_services.safeArea) {
        throw std::invalid_argument("DeviceManager needs every device service");
    }
}

Engine::SystemLanguage DeviceManager::GetCurrentLanguage() const {
    return _globalSettings.OverrideLanguage() ? _globalSettings.Language()
                                              : _services.language->GetSystemLanguage();
}

std::string DeviceManager::GetCurrentLanguageCode() const {
    return LanguageCode(GetCurrentLanguage());
}

std::string DeviceManager::LanguageCode(Engine::SystemLanguage language) {
    const int value = static_cast<int>(language);
    // The range test comes before the index, so a negative value or one from 43 up gets the
    // fallback.
    if (value < 0 || value >= static_cast<int>(kLanguageCodes.size())) return "EN";
    return kLanguageCodes[static_cast<std::size_t>(value)];
}

void DeviceManager::AnswerAll(const std::shared_ptr<CheckState>& state, bool available) {
    // The mark is cleared before anyone is answered, so a check started from a callback runs anew.
    std::vector<std::function<void(bool)>> waiting;
    // Swapping the queue into a local keeps the loop valid when a callback queues a new check,
    // which would otherwise grow the vector being walked.
    waiting.swap(state->waiting);
    state->running = false;
    for (auto& callback : waiting) {
        if (callback) callback(available);
    }
}

void DeviceManager::CheckInternetAvailable(std::function<void(bool)> callback) {
    // The caller is queued before the running test, so one that arrives during a check is answered
    // by that check's reply.
    _check->waiting.push_back(std::move(callback));
    if (_check->running) return;
    _check->running = true;
    if (!_services.reachability->IsNetworkReachable()) {
        Engine::Log::Info("CheckInternetAvailable - Internet connection appears to be turned off");
        AnswerAll(_check, false);
        return;
    }
    Engine::HttpRequest request;
    request.url = serverUrl;
    std::weak_ptr<CheckState> state = _check;
    _services.http->Send(std::move(request), [state](Engine::HttpResponse reply) {
        Engine::Log::Info("CheckInternetAvailable returned with status: " + std::to_string(reply.statusCode) +
                          " (" + (reply.success ? "Success" : "Failed") + ") at " + LocalDateTimeText());
        if (auto alive = state.lock()) AnswerAll(alive, reply.success);
    });
}

bool DeviceManager::IsiPhoneX() {
    if (isiPhoneX == -1) isiPhoneX = 0;
    return isiPhoneX == 1;
}

Engine::Rect DeviceManager::ScreenSafeArea() const {
    const Engine::Rect area = _services.safeArea->SafeArea();
    Engine::Log::Info("Safe area: (x:" + Number(area.x) + ", y:" + Number(area.y) +
                      ", width:" + Number(area.width) + ", height:" + Number(area.height) + ")");
    return area;
}

bool DeviceManager::IsTallScreen() const {
    const Engine::Vec2 screen = _services.safeArea->ScreenSize();
    // The height test prevents a division by zero. A 1125 x 2436 screen gives about 0.46 and
    // counts as tall; 1080 x 2160 gives exactly 0.5 and does not.
    return screen.y > 0.0f && screen.x / screen.y < 0.5f;
}

} // namespace Tarnwick
