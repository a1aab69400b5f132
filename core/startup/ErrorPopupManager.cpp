/*
 * Turns error requests and start-up messages into panels and keeps track of which are open. Policy
 * requests pass through a queue that shows one at a time: ShowRequest joins or queues them,
 * ShowNextRequest opens the first, and the panel's hiding event opens the one after it. The fixed
 * messages go through ShowError straight to Open, so they do not wait for the queue. Initialize
 * must run before any popup is asked for, because Open uses the factory stored there.
 */
#include "core/startup/ErrorPopupManager.h"

#include <algorithm>

#include "core/ports/IErrorPanelFactory.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/RemoteErrorHandler.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void ErrorPopupManager::Initialize(IErrorPanelFactory& errorPanelFactory,
                                   RemoteErrorHandler& remoteErrorHandler, GameLoadManager& gameLoadManager,
                                   Tarnwick::PlatformSettingsManager& platformSettingsManager,
                                   Engine::IBrowserLinks& browser) {
    _errorPanelFactory = &errorPanelFactory;
    _remoteErrorHandler = &remoteErrorHandler;
    _platformSettingsManager = &platformSettingsManager;
    _browser = &browser;
    _subscriptions.push_back(_remoteErrorHandler->OnErrorWithAction.SubscribeScoped(
        [this](RemoteErrorHandler&, const Tarnwick::RemoteErrorWithActionEventArgs& e) { ShowRequest(e); }));
    _subscriptions.push_back(
        gameLoadManager.OnGameVersionInvalid.SubscribeScoped([this] { ShowUpdateRequired(); }));
    _subscriptions.push_back(
        gameLoadManager.OnNoInternetForFirstSession.SubscribeScoped([this, &gameLoadManager] {
            // The retry repeats only the connection check and stays in the current pass. The load
            // manager is captured by reference and must outlive the panel.
            ShowNoInternet([&gameLoadManager] { gameLoadManager.CheckForInternetConnection(); });
        }));
    _subscriptions.push_back(gameLoadManager.OnGameVersionBehind.SubscribeScoped(
        [this](const Action& next) { ShowUpdateAvailable(next); }));
    Engine::SceneObject::DontDestroyOnLoad(&GetSceneObject());
}

std::uint64_t ErrorPopupManager::Open(const std::string& heading, const std::string& description,
                                      Action onAccept, bool destroyOnAccept, bool blockerCanClose) {
    // The number is drawn before the panel exists so that the hiding listener can capture it.
    // Numbers start at 1, which leaves 0 free to mean that no request is open.
    const std::uint64_t id = _nextId++;
    IErrorPanel& panel = _errorPanelFactory->Create(GetTransform(), heading, description, std::move(onAccept),
                                                    destroyOnAccept, blockerCanClose);
    _panels.push_back({id, panel.OnHiding().SubscribeScoped([this, id] {
                           std::erase_if(_panels, [id](const OpenPanel& open) { return open.id == id; });
                           // Only the request's own panel moves the queue on; closing a fixed
                           // message leaves it alone. ErrorPanel raises this event before it runs
                           // its completion, so with A open and B waiting, closing A opens B first
                           // and then runs A's actions.
                           if (id == _openRequest) {
                               _openRequest = 0;
                               ShowNextRequest();
                           }
                       })});
    return id;
}

void ErrorPopupManager::ShowError(const std::string& heading, const std::string& description, Action onAccept,
                                  bool destroyOnAccept, bool blockerCanClose) {
    Open(heading, description, std::move(onAccept), destroyOnAccept, blockerCanClose);
}

void ErrorPopupManager::ShowRequest(const Tarnwick::RemoteErrorWithActionEventArgs& request) {
    auto same = [&](const Request& other) {
        return other.title == request.ErrorTitle() && other.description == request.ErrorDescription();
    };
    // The shown request's texts count only while its panel is open. They stay in _shownRequest
    // after it closes, and without the check on _openRequest a new failure would join a popup that
    // has gone.
    Request* joined = _openRequest && same(_shownRequest) ? &_shownRequest : nullptr;
    if (!joined) {
        auto waiting = std::find_if(_waitingRequests.begin(), _waitingRequests.end(), same);
        if (waiting != _waitingRequests.end()) joined = &*waiting;
    }
    if (joined) {
        Engine::Log::Info("Error popup \"" + request.ErrorTitle() + "\" is already showing");
        // The list is shared with the panel's completion, so an action added now still runs when
        // the popup already on screen is closed. Empty actions are left out, since calling an
        // empty std::function throws.
        if (request.OnHandledAction()) joined->actions->push_back(request.OnHandledAction());
        return;
    }
    auto actions = std::make_shared<std::vector<Action>>();
    if (request.OnHandledAction()) actions->push_back(request.OnHandledAction());
    _waitingRequests.push_back({request.ErrorTitle(), request.ErrorDescription(), std::move(actions)});
    // With a panel open the request just waits; the hiding listener will fetch it.
    if (!_openRequest) ShowNextRequest();
}

void ErrorPopupManager::ShowNextRequest() {
    if (_waitingRequests.empty()) return;
    _shownRequest = std::move(_waitingRequests.front());
    _waitingRequests.pop_front();
    // Captures the list itself rather than reading _shownRequest later: by the time the actions
    // run, the next request may already have taken that member's place.
    Action runAll = [actions = _shownRequest.actions] {
        for (const Action& action : *actions)
            action();
    };
    _openRequest = Open(_shownRequest.title, _shownRequest.description, std::move(runAll), true, true);
}

// Neither the blocker nor an accept action carries the start-up on from here; the button only
// leads to the store.
void ErrorPopupManager::ShowUpdateRequired() {
    ShowError(
        "Update required", "An update is available. Tap the X, to head to the store and download it.",
        [this] { OpenStore(); }, false, false);
}

void ErrorPopupManager::ShowNoInternet(Action retry) {
    ShowError(
        "No Internet Connection.",
        "You must have an active connection to the internet in order to play. Please connect to the internet "
        "and try again.",
        std::move(retry), true, true);
}

void ErrorPopupManager::ShowUpdateAvailable(Action carryOn) {
    ShowError("Update available", "A new version is waiting in the store. Tap the X to carry on playing.",
              std::move(carryOn), true, false);
}

bool ErrorPopupManager::IsOpenableStoreURL(const std::string& url) {
    for (const char* scheme : {"https://", "market://", "itms-apps://"})
        if (url.starts_with(scheme) && url.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

// StoreURL reports missing settings by throwing std::logic_error, which is caught here so that a
// button press cannot end in an exception. Each refusal leaves a log line and opens nothing.
void ErrorPopupManager::OpenStore() {
    std::string url;
    try {
        url = _platformSettingsManager->StoreURL();
    } catch (const std::logic_error&) {
        Engine::Log::Warning("No store address: the platform settings have not arrived");
        return;
    }
    if (!IsOpenableStoreURL(url)) {
        // The message leaves out the refused address itself.
        Engine::Log::Warning(
            "The store address of the platform settings is not an https or store link; not opened");
        return;
    }
    _browser->OpenURL(url);
}

} // namespace Quillmere
