#pragma once
// The project-wide host of error popups: turns the remote-error policy's requests and the start-up's
// two fixed messages (update required, no connection) into error panels, one request at a time.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/device/IBrowserLinks.h"
#include "engine/scene/Component.h"
#include "platform/PlatformSettingsManager.h"
#include "platform/RemoteErrorWithActionEventArgs.h"

namespace Quillmere {

class GameLoadManager;
class IErrorPanelFactory;
class RemoteErrorHandler;

class ErrorPopupManager : public Engine::Component {
public:
    using Action = std::function<void()>;

    // Injected: listens to the policy's popup requests and the start-up's messages; the object
    // survives scene loads.
    void Initialize(IErrorPanelFactory& errorPanelFactory, RemoteErrorHandler& remoteErrorHandler,
                    GameLoadManager& gameLoadManager,
                    Tarnwick::PlatformSettingsManager& platformSettingsManager,
                    Engine::IBrowserLinks& browser);

    // Popups
    void ShowError(const std::string& heading, const std::string& description, Action onAccept,
                   bool destroyOnAccept, bool blockerCanClose);
    // A policy request. While one is open the next waits for it to hide; a request whose texts equal
    // one open or waiting joins it, so repeated failures never pile up popups, and answering that one
    // popup runs every joined request's action, in the order they came.
    void ShowRequest(const Tarnwick::RemoteErrorWithActionEventArgs& request);
    // The start-up's build below the minimum version: the button opens the store page when its
    // address is https (or the store's own scheme); the panel stays hidden, not destroyed.
    void ShowUpdateRequired();
    // No connection at the start: the button runs `retry` (the connection check again).
    void ShowNoInternet(Action retry);
    // The build is below the recommended version: an optional notice whose button goes on.
    void ShowUpdateAvailable(Action carryOn);

    // A link the update button may open.
    static bool IsOpenableStoreURL(const std::string& url);

    std::size_t OpenPanelCount() const { return _panels.size(); }

private:
    struct OpenPanel {
        std::uint64_t id;
        Engine::Subscription hiding;
    };
    struct Request {
        std::string title;
        std::string description;
        std::shared_ptr<std::vector<Action>> actions; // shared with the open panel, which runs them
    };

    std::uint64_t Open(const std::string& heading, const std::string& description, Action onAccept,
                       bool destroyOnAccept, bool blockerCanClose);
    void ShowNextRequest();
    void OpenStore();

    IErrorPanelFactory* _errorPanelFactory = nullptr;
    RemoteErrorHandler* _remoteErrorHandler = nullptr;
    Tarnwick::PlatformSettingsManager* _platformSettingsManager = nullptr;
    Engine::IBrowserLinks* _browser = nullptr;
    std::vector<Engine::Subscription> _subscriptions;
    std::vector<OpenPanel> _panels; // oldest first
    std::uint64_t _nextId = 1;
    std::uint64_t _openRequest = 0; // the panel of the policy request showing now; 0 when none
    Request _shownRequest;
    std::deque<Request> _waitingRequests;
};

} // namespace Quillmere
