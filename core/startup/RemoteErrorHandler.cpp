/*
 * Decides what follows a failed start-up step: a silent repeat, a popup whose button repeats the
 * step, or a popup that leads to a restart or logout. Most handlers log the failure, test for a
 * reset and then retry through the injected actions. The retry counter is shared by the settings,
 * login, load, save and download handlers, so failures of different steps add up until a handler
 * sets it back to zero. Initialize must run before any handler, because they use its pointers
 * unchecked.
 */
#include "core/startup/RemoteErrorHandler.h"

#include <algorithm>

#include "core/startup/GameLoadManager.h"
#include "engine/base/Log.h"
#include "platform/Constants.h"

namespace Quillmere {
namespace {

constexpr std::int32_t kFacebookLoginFailed = 33;
constexpr std::int32_t kReload = 25;

// The status as the service's own client names it ("OK", "InternalServerError").
std::string StatusName(std::int32_t status) {
    // A status not listed here is printed as its number, so 418 gives "418".
    switch (status) {
    case 0:
        return "0";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "NoContent";
    case 400:
        return "BadRequest";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "NotFound";
    case 408:
        return "RequestTimeout";
    case 409:
        return "Conflict";
    case 429:
        return "TooManyRequests";
    case 500:
        return "InternalServerError";
    case 502:
        return "BadGateway";
    case 503:
        return "ServiceUnavailable";
    case 504:
        return "GatewayTimeout";
    default:
        return std::to_string(status);
    }
}

// False for a missing reply too, so callers may read the first code whenever this is true.
bool HasCodes(const std::optional<RemoteReply>& reply) {
    return reply && !reply->errors.empty();
}

} // namespace

void RemoteErrorHandler::Initialize(IRemoteErrorActions& actions, GameLoadManager& gameLoadManager,
                                    Tarnwick::PlatformSettingsManager& platformSettingsManager) {
    _actions = &actions;
    _platformSettingsManager = &platformSettingsManager;
    // Holding the scoped subscription in a member ties it to this handler, which the callback
    // captures by pointer.
    _settingsErrors = gameLoadManager.OnGetPlatformSettingsError.SubscribeScoped(
        [this](const Tarnwick::PlatformSettingsErrorEventArgs& e) {
            _gameLoadManager_OnGetPlatformSettingsError(e);
        });
}

// Popups

void RemoteErrorHandler::ShowErrorWithAction(const std::string& title, const std::string& description,
                                             Action action) {
    // With no listener the action is dropped along with the popup, so nothing is retried.
    if (OnErrorWithAction.Empty()) return;
    OnErrorWithAction.Raise(*this,
                            Tarnwick::RemoteErrorWithActionEventArgs(title, description, std::move(action)));
}

void RemoteErrorHandler::ShowLocalizedErrorWithAction(const std::string& titleKey,
                                                      const std::string& descriptionKey, Action action) {
    ShowErrorWithAction(_actions->GetStringByID(titleKey), _actions->GetStringByID(descriptionKey),
                        std::move(action));
}

void RemoteErrorHandler::ShowLocalizedErrorWithAction(std::int32_t errorCode, Action action) {
    // A code without a name falls back to the texts ERROR_UNKNOWN_TITLE and ERROR_UNKNOWN_DESC.
    std::string stem(Tarnwick::Constants::ErrorName(errorCode));
    if (stem.empty()) stem = "ERROR_UNKNOWN";
    ShowLocalizedErrorWithAction(stem + "_TITLE", stem + "_DESC", std::move(action));
}

// Only the first code reaches the player; PrintError logs the whole list.
void RemoteErrorHandler::ShowFirstCode(const std::optional<RemoteReply>& reply, Action action) {
    if (HasCodes(reply)) {
        ShowLocalizedErrorWithAction(reply->errors.front(), std::move(action));
    } else {
        ShowLocalizedErrorWithAction("ERROR_UNKNOWN_TITLE", "ERROR_UNKNOWN_DESC", std::move(action));
    }
}

void RemoteErrorHandler::ShowSettingsPopup() {
    Action again = [this] { _actions->StartGameLoadSequence(); };
    // The code comes from the settings manager's stored data, not from the failed reply. The
    // fallback uses literal text and so needs no text lookup.
    const auto& stored = _platformSettingsManager->Data;
    if (stored && !stored->errors.empty()) {
        ShowLocalizedErrorWithAction(stored->errors.front(), std::move(again));
    } else {
        ShowErrorWithAction("SERVER CONTACT ERROR", "UNABLE TO ESTABLISH CONTACT WITH THE SERVER",
                            std::move(again));
    }
}

void RemoteErrorHandler::ShowRetryUpdate(Action interruptedAction) {
    // The button forces a full download (forceAll is true), whereas the silent retries of the
    // download handlers pass false.
    ShowErrorWithAction(
        "Retry Update", "Oops! There was an error retrieving updates.\nTap the button to try again.",
        [this, interruptedAction] { _actions->RetrieveManifestAndRequiredDLC(true, interruptedAction); });
}

// Reading replies

bool RemoteErrorHandler::ServerVersionDiffers(const RemoteReply& reply) const {
    // An unknown version on either side counts as no difference. With 12 stored, a reply carrying
    // 13 differs and one carrying 12 does not.
    if (!reply.userData || !_platformSettingsManager->Data) return false;
    if (!_platformSettingsManager->ServerVersionHasValue()) return false;
    return reply.userData->serverVersion != _platformSettingsManager->ServerVersion();
}

bool RemoteErrorHandler::ContainsRestartWorthyError(const RemoteReply& reply) const {
    // One restartable code anywhere in the list is enough.
    for (std::int32_t code : reply.errors)
        if (std::find(RestartableErrors.begin(), RestartableErrors.end(), code) != RestartableErrors.end())
            return true;
    if (!reply.userData) return false;
    const RemoteReply::UserDataFlags& flags = *reply.userData;
    // The test for a positive version is needed because ServerVersionDiffers alone would report 0
    // against a stored 12 as a difference.
    if (flags.serverVersion > 0 && ServerVersionDiffers(reply)) return true;
    return flags.userMaintenance || flags.userGameMaintenance || flags.userGameReset;
}

void RemoteErrorHandler::PrintError(const std::string& stage, const std::optional<RemoteReply>& reply) const {
    std::string line = "Remote error during " + stage;
    if (reply) {
        line += " with StatusCode: " + StatusName(reply->StatusCode);
        // Only the first detail that applies is logged: codes, then a version difference, then the
        // flags. Codes 25 and 33 are printed as "25,33".
        if (!reply->errors.empty()) {
            line += " and ErrorCodes: ";
            for (std::size_t i = 0; i < reply->errors.size(); ++i)
                line += (i ? "," : "") + std::to_string(reply->errors[i]);
        } else if (ServerVersionDiffers(*reply)) {
            line +=
                " and ServerVerion: " + std::to_string(reply->userData->serverVersion) +
                ", but expected ServerVerion: " + std::to_string(_platformSettingsManager->ServerVersion());
        } else if (reply->userData &&
                   (reply->userData->userMaintenance || reply->userData->userGameMaintenance ||
                    reply->userData->userGameReset)) {
            line += " and maintenance or reset flag triggered in userData";
        }
    }
    Engine::Log::Warning(line);
}

bool RemoteErrorHandler::ResetTest(const std::optional<RemoteReply>& reply) const {
    // True once the counter has reached RETRIES_BEFORE_RESET, whatever the reply says. Below that,
    // only a reply with status 200 and a restart-worthy error counts; a missing reply does not.
    return retries > RETRIES_BEFORE_RESET - 1 ||
           (reply && reply->StatusCode == 200 && ContainsRestartWorthyError(*reply));
}

void RemoteErrorHandler::RetryOrShow(Action again, const std::function<void(Action)>& popup) {
    // The old value is compared and the counter rises on both paths. If the limit were 2, counts 0
    // and 1 would retry silently and 2 would show the popup. Counting before the call means that a
    // failure reported from inside it already sees the new value.
    if (retries++ < SILENT_RETRIES) {
        again();
    } else {
        popup(std::move(again));
    }
}

// Failures

void RemoteErrorHandler::_gameLoadManager_OnGetPlatformSettingsError(
    const Tarnwick::PlatformSettingsErrorEventArgs& e) {
    const RemoteReply reply = RemoteReply::From(e.Data());
    PrintError("get platform sttings", reply);
    if (ResetTest(reply)) {
        retries = 0;
        ShowSettingsPopup();
        return;
    }
    // The action handed to the popup is ignored because ShowSettingsPopup builds the same one
    // itself.
    RetryOrShow([this] { _actions->StartGameLoadSequence(); }, [this](Action) { ShowSettingsPopup(); });
}

void RemoteErrorHandler::_playerAccountManager_OnErrorDuringLogin(const std::optional<RemoteReply>& reply,
                                                                  Action interruptedAction) {
    PrintError("login", reply);
    if (ResetTest(reply)) {
        retries = 0;
        // The button logs out rather than repeating the login, so the player returns to the login
        // scene.
        ShowFirstCode(reply, [this] { _actions->Logout(); });
        return;
    }
    // No reply: the social login failed before any call reached the service; treated as its failure.
    const bool facebookFailed = !reply || std::find(reply->errors.begin(), reply->errors.end(),
                                                    kFacebookLoginFailed) != reply->errors.end();
    // Tested after the reset, which therefore wins if both apply. This failure gets no silent
    // retry; its button only ends the login.
    if (facebookFailed) {
        retries = 0;
        ShowLocalizedErrorWithAction(kFacebookLoginFailed, [this] { _actions->LogOutLoginOnly(); });
        return;
    }
    // Capturing the reply by reference is sound because RetryOrShow calls the popup function
    // before it returns, or not at all. The interrupted action is copied since the retry may
    // outlive this call.
    RetryOrShow([this, interruptedAction] { _actions->Login(interruptedAction); },
                [this, &reply](Action again) { ShowFirstCode(reply, std::move(again)); });
}

void RemoteErrorHandler::_playerAccountManager_OnErrorDuringAddAccount(
    const std::optional<RemoteReply>& reply) {
    PrintError("add account", reply);
    // Adding an account neither reads nor changes the retry counter. Without a restart-worthy
    // error the player sees the Facebook failure text, whatever codes arrived, and the popup
    // carries no action.
    if (reply && reply->StatusCode == 200 && ContainsRestartWorthyError(*reply)) {
        ShowFirstCode(reply, [this] { _actions->Restart(); });
    } else {
        ShowLocalizedErrorWithAction(kFacebookLoginFailed, nullptr);
    }
}

void RemoteErrorHandler::_playerAccountManager_OnErrorDuringEmailSubscribe(
    const std::optional<RemoteReply>& reply) {
    PrintError("email subscribe", reply);
    // Any 2xx status is accepted here, while ResetTest requires exactly 200. Every other failure
    // is only logged, with no popup and no retry.
    if (reply && reply->StatusCode >= 200 && reply->StatusCode <= 299 && ContainsRestartWorthyError(*reply)) {
        retries = 0;
        ShowFirstCode(reply, [this] { _actions->Restart(); });
    }
}

void RemoteErrorHandler::_persistenceManager_OnErrorDuringLoad(const std::optional<RemoteReply>& reply,
                                                               Action interruptedAction) {
    PrintError("load", reply);
    // Follows the same steps as the login failure, but a reset restarts the scene and keeps the
    // login.
    if (ResetTest(reply)) {
        retries = 0;
        ShowFirstCode(reply, [this] { _actions->Restart(); });
        return;
    }
    RetryOrShow([this, interruptedAction] { _actions->LoadGame(interruptedAction); },
                [this, &reply](Action again) { ShowFirstCode(reply, std::move(again)); });
}

void RemoteErrorHandler::_persistenceManager_OnErrorDuringSave(const std::optional<RemoteReply>& reply,
                                                               Action interruptedAction) {
    PrintError("save", reply);
    if (ResetTest(reply)) {
        Engine::Log::Info("Save: Restart triggered");
        retries = 0;
        Action restart = [this] { _actions->Restart(); };
        // The popup text follows the most specific cause known: no reply, then the first code,
        // then a version difference. A maintenance flag or an exhausted counter alone ends at the
        // unknown error.
        if (!reply) {
            ShowLocalizedErrorWithAction("ERROR_NO_USER_DATA_TITLE", "ERROR_NO_USER_DATA_DESC",
                                         std::move(restart));
        } else if (!reply->errors.empty()) {
            ShowLocalizedErrorWithAction(reply->errors.front(), std::move(restart));
        } else if (ServerVersionDiffers(*reply)) {
            ShowLocalizedErrorWithAction(kReload, std::move(restart));
        } else {
            ShowLocalizedErrorWithAction("ERROR_UNKNOWN_TITLE", "ERROR_UNKNOWN_DESC", std::move(restart));
        }
        return;
    }
    Action again = [this, interruptedAction] { _actions->SaveGame(interruptedAction); };
    // The connection is checked before a silent retry, and the counter rises only when there is
    // one, so being offline uses up no retries. The answer may come later, so the callback holds
    // its own copy of the save action and does not refer to the reply.
    if (retries < SILENT_RETRIES) {
        Engine::Log::Info("Save: Silent retry triggered");
        _actions->CheckInternetAvailable([this, again](bool connected) {
            if (connected) {
                Engine::Log::Info("OnErrorDuringSave Retry - Connection detected");
                ++retries;
                again();
            } else {
                Engine::Log::Info("OnErrorDuringSave Retry - *NO* Connection detected");
                ShowLocalizedErrorWithAction("ERROR_NO_CONNECTION_TITLE", "ERROR_NO_CONNECTION_DESC", again);
            }
        });
        return;
    }
    // Counting the noisy retries as well lets repeated failures reach the limit in ResetTest.
    ++retries;
    Engine::Log::Info("Save: Noisy retry triggered (" + std::to_string(retries) + " retries)");
    if (!reply) {
        ShowLocalizedErrorWithAction("ERROR_NO_USER_DATA_TITLE", "ERROR_NO_USER_DATA_DESC", std::move(again));
    } else {
        ShowFirstCode(reply, std::move(again));
    }
}

void RemoteErrorHandler::_dlcManager_OnRetrieveManifestError(Action interruptedAction) {
    Engine::Log::Warning("Error during get manifest");
    // Downloads skip ResetTest. Once the silent retries are used up, the counter returns to zero,
    // so a new attempt from the popup gets its full share of them again.
    if (retries < SILENT_RETRIES) {
        ++retries;
        _actions->RetrieveManifestAndRequiredDLC(false, std::move(interruptedAction));
        return;
    }
    retries = 0;
    ShowRetryUpdate(std::move(interruptedAction));
}

void RemoteErrorHandler::_dlcManager_OnRetrieveFileError(const std::function<void()>& requeueFile,
                                                         Action interruptedAction) {
    Engine::Log::Warning("Error during get DLC file");
    if (retries < SILENT_RETRIES) {
        Engine::Log::Info("DLC file failed to be retrieved - try it again");
        ++retries;
        // The file is queued again before the retrieval starts, so that the retrieval can find it;
        // an empty function is skipped.
        if (requeueFile) requeueFile();
        _actions->RetrieveRequiredDLC(false, std::move(interruptedAction));
        return;
    }
    retries = 0;
    Engine::Log::Info("DLC file failed to be retrieved - start again from the top");
    ShowRetryUpdate(std::move(interruptedAction));
}

void RemoteErrorHandler::_loginManager_OnLocalAccountInformationUnreadable() {
    // There is no step to repeat, so the popup gets no action and the retry counter stays as it
    // is.
    ShowLocalizedErrorWithAction("ERROR_ACCOUNT_FILE_UNREADABLE_TITLE", "ERROR_ACCOUNT_FILE_UNREADABLE_DESC",
                                 nullptr);
}

} // namespace Quillmere
