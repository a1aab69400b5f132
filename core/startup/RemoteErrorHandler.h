#pragma once
// Decides what happens when a call to the platform service or the content server fails: repeat the
// step silently a few times, then ask the player through an error popup whose button repeats the
// step, restarts the start-up or logs out; some error codes restart at once. One retry counter is
// shared by every kind of failure for the whole run.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/startup/IRemoteErrorActions.h"
#include "core/startup/RemoteReply.h"
#include "engine/base/Event.h"
#include "platform/PlatformSettingsErrorEventArgs.h"
#include "platform/PlatformSettingsManager.h"
#include "platform/RemoteErrorWithActionEventArgs.h"

namespace Quillmere {

class GameLoadManager;

class RemoteErrorHandler {
public:
    using Action = IRemoteErrorActions::Action;

    static constexpr int SILENT_RETRIES = 3;
    static constexpr int RETRIES_BEFORE_RESET = 6;
    static constexpr std::array<std::int32_t, 9> RestartableErrors = {1, 3, 23, 24, 25, 30, 26, 27, 33};

    // Injected: listens to the start-up's settings failures; the other failures arrive through the
    // handlers below, which the wiring subscribes to the client's error events.
    void Initialize(IRemoteErrorActions& actions, GameLoadManager& gameLoadManager,
                    Tarnwick::PlatformSettingsManager& platformSettingsManager);

    // Popup requests. A request nobody listens to is dropped.
    void ShowErrorWithAction(const std::string& title, const std::string& description, Action action);
    void ShowLocalizedErrorWithAction(const std::string& titleKey, const std::string& descriptionKey,
                                      Action action);
    // Keys: the code's name followed by "_TITLE" and "_DESC"; "ERROR_UNKNOWN" for a code without one.
    void ShowLocalizedErrorWithAction(std::int32_t errorCode, Action action);

    // Reading replies
    bool ContainsRestartWorthyError(const RemoteReply& reply) const;
    void PrintError(const std::string& stage, const std::optional<RemoteReply>& reply) const;

    // The failures, one handler per error event. A missing reply is a call that never reached the
    // service.
    void _gameLoadManager_OnGetPlatformSettingsError(const Tarnwick::PlatformSettingsErrorEventArgs& e);
    void _playerAccountManager_OnErrorDuringLogin(const std::optional<RemoteReply>& reply,
                                                  Action interruptedAction);
    void _playerAccountManager_OnErrorDuringAddAccount(const std::optional<RemoteReply>& reply);
    void _playerAccountManager_OnErrorDuringEmailSubscribe(const std::optional<RemoteReply>& reply);
    void _persistenceManager_OnErrorDuringLoad(const std::optional<RemoteReply>& reply,
                                               Action interruptedAction);
    void _persistenceManager_OnErrorDuringSave(const std::optional<RemoteReply>& reply,
                                               Action interruptedAction);
    void _dlcManager_OnRetrieveManifestError(Action interruptedAction);
    // `requeueFile` puts the failed entry back on the download stack.
    void _dlcManager_OnRetrieveFileError(const std::function<void()>& requeueFile, Action interruptedAction);

    // The stored sign-in record could not be read: a notice that logging in recovers the hotel.
    void _loginManager_OnLocalAccountInformationUnreadable();

    int Retries() const { return retries; }

    // Events
    Engine::Event<RemoteErrorHandler&, const Tarnwick::RemoteErrorWithActionEventArgs&> OnErrorWithAction;

private:
    bool ResetTest(const std::optional<RemoteReply>& reply) const;
    // The shared steps of a repeatable call: repeated silently while the counter allows, then `popup`
    // with the repeat as its action.
    void RetryOrShow(Action again, const std::function<void(Action)>& popup);
    // A popup for the reply's first code, or the "ERROR_UNKNOWN" keys without one.
    void ShowFirstCode(const std::optional<RemoteReply>& reply, Action action);
    void ShowSettingsPopup();
    bool ServerVersionDiffers(const RemoteReply& reply) const;
    void ShowRetryUpdate(Action interruptedAction);

    IRemoteErrorActions* _actions = nullptr;
    Tarnwick::PlatformSettingsManager* _platformSettingsManager = nullptr;
    int retries = 0;
    Engine::Subscription _settingsErrors;
};

} // namespace Quillmere
