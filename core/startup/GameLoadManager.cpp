/*
 * Drives the start-up from the connection check to the main scene as a chain of callbacks, each
 * step handing the next one to a service as its completion. Events report progress, and where the
 * player must decide, the chain stops until a listener calls the continuation or a public method.
 * Starting, restarting and logging out raise the pass number, and completions are wrapped by
 * ThisPass to tie them to the pass that made them. Initialize must come first, because the steps
 * use the service pointers it stores.
 */
#include "core/startup/GameLoadManager.h"

#include <utility>

#include "core/ports/IWorldRecordHolder.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/RoutineContainer.h"
#include "core/startup/IContentDownload.h"
#include "core/startup/IWorldPersistence.h"
#include "engine/base/Log.h"
#include "engine/io/JsonRecord.h"

namespace Quillmere {

void GameLoadManager::Initialize(Tarnwick::PlatformServerBase& platformServer,
                                 IContentDownload& contentDownload, ILoginFlow& loginFlow,
                                 const Tarnwick::LoginSettings& loginSettings,
                                 IWorldPersistence& worldPersistence,
                                 Tarnwick::PlatformSettingsManager& platformSettingsManager,
                                 const Tarnwick::IGlobalSettings& globalSettings,
                                 RoutineContainer& routineContainer, Tarnwick::DeviceManager& deviceManager,
                                 AnalyticsManager& analyticsManager, IWorldRecordHolder& worldRecordHolder,
                                 Engine::SceneManager& sceneManager) {
    // Only addresses are kept, so all the services must outlive this object.
    _services = {&platformServer,   &contentDownload,         &loginFlow,         &loginSettings,
                 &worldPersistence, &platformSettingsManager, &globalSettings,    &routineContainer,
                 &deviceManager,    &analyticsManager,        &worldRecordHolder, &sceneManager};
    _services.analyticsManager->SendOpenGameEvent();
    // This only registers the function. The world record is looked up when the function runs, not
    // now.
    _services.worldPersistence->AddUpgradeSaveFunction(NUKE_TUTORIAL_SAVE_VERSION, [this] {
        _services.worldRecordHolder->GetWorldInstance().PlayerInstance.ForceCompleteAllTutorials = true;
    });
}

// 1. Connection check

void GameLoadManager::StartGameLoadSequence() {
    ++_pass;
    CheckForInternetConnection();
}

// Asks for the platform settings alongside the connection check, without waiting for its answer,
// to save a round trip. The two answers may come in either order and meet in the SettingsRequest.
// Each call makes a new one, so a retry after "no connection" starts with no reply and no failure
// mark.
void GameLoadManager::CheckForInternetConnection() {
    Engine::Log::Info("Checking internet connection...");
    auto request = std::make_shared<SettingsRequest>();
    // Stored before the check is made, because its callback may run at once and reads this member.
    _settingsRequest = request;
    _services.deviceManager->CheckInternetAvailable(ThisPass([this](bool available) {
        Engine::Log::Info(std::string("Connection available: ") + (available ? "True" : "False"));
        if (available) {
            GetPlatformSettings();
        } else {
            _settingsRequest->unreachable = true;
            OnNoInternetForFirstSession.Raise();
        }
    }));
    // Nothing to ask when the device knew at once that it is offline, or a new pass began meanwhile.
    if (request != _settingsRequest || request->unreachable) return;
    // The member is the lasting owner. When a retry replaces it, the old request expires, and a
    // late reply to the first check finds nothing to lock and is dropped.
    std::weak_ptr<SettingsRequest> pending = request;
    _services.platformServer->GetSettings(ThisPass([pending](Tarnwick::JsonData& reply) {
        auto settings = pending.lock();
        if (!settings) return;
        settings->reply = reply;
        // The handler is cleared before it is called, so a repeated reply cannot start the next
        // step twice.
        if (settings->onArrival) std::exchange(settings->onArrival, nullptr)();
    }));
}

// 2. Platform settings

void GameLoadManager::GetPlatformSettings() {
    Engine::Log::Info("Get platform settings.");
    OnDownloadingPlatformSettings.Raise();
    // Holds the request weakly because the function may be stored in that same request; a strong
    // pointer would form a cycle and keep it alive for good.
    auto take = [this, request = std::weak_ptr<SettingsRequest>(_settingsRequest)] {
        if (auto settings = request.lock()) HandlePlatformSettings(*settings->reply);
    };
    // If the reply came before the connection answer it is handled now; if not, the reply's
    // callback runs the function on arrival.
    if (_settingsRequest->reply) {
        take();
    } else {
        _settingsRequest->onArrival = take;
    }
}

// Only status 200 with a non-empty body is parsed. The parsed data must also list no errors and
// announce no maintenance for the chain to go on by itself; otherwise the error event carries the
// continuation, and its listener decides.
void GameLoadManager::HandlePlatformSettings(Tarnwick::JsonData& reply) {
    auto& stored = _services.platformSettingsManager->Data;
    std::optional<Tarnwick::PlatformSettingsData> parsed;
    if (reply.StatusCode == 200 && !reply.jsonString.empty()) {
        std::string why;
        parsed = Engine::Json::FromJson<Tarnwick::PlatformSettingsData>(reply.jsonString, &why);
        if (!parsed) Engine::Log::Warning("The platform settings could not be read: " + why);
    }
    // Assigned even when parsing failed, so settings from an earlier attempt never pass for the
    // new reply. A maintenance reply is stored too, though it takes the error route.
    stored = parsed;
    if (stored && stored->errors.empty() && !stored->maintenance) {
        HandleGetPlatformSettingsSuccess();
        return;
    }
    OnGetPlatformSettingsError.Raise(Tarnwick::PlatformSettingsErrorEventArgs(
        reply, ThisPass(&GameLoadManager::HandleGetPlatformSettingsSuccess)));
}

// 3. Version gates (both limits inclusive)

void GameLoadManager::HandleGetPlatformSettingsSuccess() {
    const float build = static_cast<float>(_services.globalSettings->BuildNumber());
    // The stricter limit is tested first, so a build below both gets only the required update.
    // With a minimum of 40 and a recommended 45, build 39 stops here, 40 to 44 get the notice and
    // 45 goes straight on.
    if (_services.platformSettingsManager->MinVersion() > build) {
        Engine::Log::Warning("This build is below the minimum version: an update is required");
        OnGameVersionInvalid.Raise();
        return;
    }
    if (_services.platformSettingsManager->RecommendedVersion() > build) {
        Engine::Log::Info("This build is below the recommended version");
        // Once: the notice and an unattended run may both carry on.
        Action next = [once = std::make_shared<bool>(false),
                       step = ThisPass(&GameLoadManager::StartDLCDownload)] {
            if (!std::exchange(*once, true)) step();
        };
        // With no listener nobody could call the continuation, and the start would hang at the
        // notice.
        if (OnGameVersionBehind.Empty()) {
            next();
        } else {
            OnGameVersionBehind.Raise(next);
        }
        return;
    }
    StartDLCDownload();
}

// 4. Content

void GameLoadManager::StartDLCDownload() {
    // With downloading switched off, the completion handler is called directly, so its event is
    // raised on both routes.
    if (!_services.contentDownload->DownloadDLC()) {
        Engine::Log::Info("Toggle 'DownloadDLC' set to false - skipping DLC download");
        HandleDLCDownloadedSuccess();
        return;
    }
    Engine::Log::Info("Toggle 'DownloadDLC' set to true - downloading DLC");
    _services.contentDownload->RetrieveManifestAndRequiredDLC(
        false, ThisPass(&GameLoadManager::HandleDLCDownloadedSuccess));
    OnDownloadingDLC.Raise();
}

// 5. Login

void GameLoadManager::HandleDLCDownloadedSuccess() {
    OnDownloadingDLCComplete.Raise();
    ILoginFlow& login = *_services.loginFlow;
    // Three routes, cheapest first: a login still in force, an account stored on this device, then
    // a query for accounts registered to the device. All of them end in HandleLoggedIn.
    if (login.LoggedIn()) {
        HandleLoggedIn();
        return;
    }
    if (login.LoadLocalAccountInformation()) {
        OnLoggingIn.Raise();
        login.LoginStoredAccount(ThisPass(&GameLoadManager::HandleLoggedIn));
        return;
    }
    OnRetrievingAccountsForDevice.Raise();
    Engine::Log::Info("Getting accounts registered to device.");
    login.GetAccountsRegisteredToDevice(ThisPass([this](const std::vector<DeviceAccount>& accounts) {
                                            if (accounts.empty()) {
                                                StartNewGame();
                                            } else {
                                                // The chain pauses here until an account is chosen;
                                                // RecoverAccount or StartFacebookGame picks it up
                                                // again.
                                                OnAccountsFoundForDevice.Raise();
                                            }
                                        }),
                                        // A failed listing must not stall the start: start as a device
                                        // without accounts would.
                                        ThisPass([this] {
                                            Engine::Log::Warning(
                                                "The accounts registered to this device could not be listed: "
                                                "starting a new game");
                                            StartNewGame();
                                        }));
}

void GameLoadManager::StartNewGame() {
    // Marked before the login begins, so it is in place when the login event is sent near the end
    // of the chain.
    _services.analyticsManager->SetFirstSession();
    _services.loginFlow->LoginNewUser(ThisPass(&GameLoadManager::HandleLoggedIn));
}

void GameLoadManager::StartFacebookGame() {
    OnLoggingIn.Raise();
    _services.loginFlow->LoginFacebook(ThisPass(&GameLoadManager::HandleLoggedIn));
}

void GameLoadManager::RecoverAccount(const DeviceAccount& account) {
    _services.loginFlow->RecoverAccount(account, ThisPass(&GameLoadManager::HandleLoggedIn));
}

// 6 to 9. World, validating save, account record and privacy terms

void GameLoadManager::HandleLoggedIn() {
    OnGameDataDownloading.Raise();
    _services.worldPersistence->LoadGame(ThisPass(&GameLoadManager::HandleGameDataLoaded));
}

// The world just loaded is written back before the start goes on, and the next step waits for that
// save to complete. Saving locally skips the write.
void GameLoadManager::HandleGameDataLoaded() {
    OnValidatingGameData.Raise();
    if (_services.loginSettings->SaveLocally) {
        GameDataValidated();
        return;
    }
    _services.worldPersistence->SaveGame(ThisPass(&GameLoadManager::GameDataValidated));
}

void GameLoadManager::GameDataValidated() {
    // The answer has three states: empty means no account, false means the terms must still be
    // shown, and true goes on without asking.
    const std::optional<bool> accepted = _services.loginFlow->PrivacyTermsAccepted();
    if (!accepted) {
        // Saving locally: there is no account record to store and no terms to accept.
        _services.analyticsManager->SendLoginEvent();
        LoadMainScene();
        return;
    }
    // Done before the terms are shown, because the player may leave without answering.
    _services.loginFlow->SaveLocalAccountInformation();
    if (*accepted) {
        GDPRAccepted();
    } else {
        OnGDPRAcceptanceRequired.Raise(
            Tarnwick::GDPRAcceptanceRequiredEventArgs(ThisPass(&GameLoadManager::GDPRAccepted)));
    }
}

// Reached both from a fresh acceptance and from terms accepted earlier, so the acceptance and the
// user save are repeated on every start with an account.
void GameLoadManager::GDPRAccepted() {
    _services.loginFlow->AcceptPrivacyTerms();
    _services.worldPersistence->SaveUserGame();
    _services.analyticsManager->SendLoginEvent();
    LoadMainScene();
}

// 10. Main scene

void GameLoadManager::LoadMainScene() {
    Engine::Log::Info("Loading the main scene");
    _gameSceneLoad = _services.sceneManager->LoadSceneAsync(MAIN_SCENE_NAME);
    // Holds the scene back once loaded; WaitToActivate lifts this.
    _gameSceneLoad->SetAllowSceneActivation(false);
    _services.routineContainer->StartRoutine(WaitToActivate(_gameSceneLoad));
    OnGameSceneLoading.Raise();
}

// Takes the shared pointer by value, so the operation stays alive between frames even if
// _gameSceneLoad is replaced. IsDone is a second way out, so a finished load ends the wait
// whatever progress it reports.
Engine::Routine GameLoadManager::WaitToActivate(std::shared_ptr<Engine::SceneManager::LoadOperation> load) {
    while (load->GetProgress() < ActivationProgress && !load->IsDone())
        co_await Engine::NextFrame{};
    load->SetAllowSceneActivation(true);
}

// Reads 0 until a main scene load has begun, so a progress bar may ask at any time.
float GameLoadManager::GameSceneLoadProgress() const {
    return _gameSceneLoad ? _gameSceneLoad->GetProgress() : 0.0f;
}

// Goes back to the login scene without logging out, so the next pass can take the route for a
// login still in force.
void GameLoadManager::Restart() {
    ++_pass; // whatever the abandoned pass still had in flight must not finish it
    Engine::Log::Info("Restarting the start-up");
    _services.sceneManager->LoadSceneAsync(LOGIN_SCENE_NAME);
}

void GameLoadManager::Logout() {
    // Raised before LogOut, so completions of the old pass are already out of date if logging out
    // sets them off.
    ++_pass;
    _services.loginFlow->LogOut();
    _services.sceneManager->LoadSceneAsync(LOGIN_SCENE_NAME);
}

} // namespace Quillmere
