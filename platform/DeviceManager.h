#pragma once
// Answers questions about the device: the language to use (with the build's override) and its code,
// whether the platform service can be reached, the safe area and screen shape, the app version, and
// whether the build behaves as an iOS build.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/device/IAppVersion.h"
#include "engine/device/IDeviceLanguage.h"
#include "engine/device/INetworkReachability.h"
#include "engine/device/ISafeArea.h"
#include "engine/io/IHttpClient.h"
#include "platform/IGlobalSettings.h"

namespace Tarnwick {

class DeviceManager {
public:
    struct Services {
        std::shared_ptr<Engine::IHttpClient> http;
        const Engine::IDeviceLanguage* language = nullptr;
        const Engine::INetworkReachability* reachability = nullptr;
        const Engine::IAppVersion* appVersion = nullptr;
        const Engine::ISafeArea* safeArea = nullptr;
    };

    // `serverUrl` is the "ServerURL" setting, the address the connection check probes. Every service
    // must be given; a missing one throws std::invalid_argument.
    DeviceManager(IGlobalSettings& globalSettings, std::string serverUrl, Services services);

    // Language
    Engine::SystemLanguage GetCurrentLanguage() const;
    std::string GetCurrentLanguageCode() const;
    static std::string LanguageCode(Engine::SystemLanguage language); // "EN" outside the table

    // Connection check: answers true when the device has a network and the service answers 2xx.
    // Every caller is answered, also one that calls while a check is running (it shares that check's
    // answer); the answer comes on the main thread, or at once when there is no network.
    void CheckInternetAvailable(std::function<void(bool)> callback);

    // Build and device
    bool IsiOS() const { return _globalSettings.SimulateIOSBuild(); }
    bool IsInEditor() const { return false; }
    std::string GetVersion() const { return _services.appVersion->GetVersion(); }
    bool IsiPhoneX();
    Engine::Rect ScreenSafeArea() const; // logged, then answered
    bool IsTallScreen() const;           // screen aspect (width / height) below 0.5

private:
    struct CheckState {
        bool running = false;
        std::vector<std::function<void(bool)>> waiting;
    };
    static void AnswerAll(const std::shared_ptr<CheckState>& state, bool available);

    IGlobalSettings& _globalSettings;
    std::string serverUrl;
    Services _services;
    int isiPhoneX = -1;                                                  // -1 unknown, 0 no, 1 yes
    std::shared_ptr<CheckState> _check = std::make_shared<CheckState>(); // outlives this for late replies
};

} // namespace Tarnwick
