#pragma once
// Moves the world record between memory and storage: the platform service (GETUSER, SAVEUSER) or, when
// the login settings say so, the local file "WorldInstance.json". At most one world save is in flight:
// a save asked for meanwhile waits as the one queued save and takes the world as it is when it is
// sent, so an older snapshot never reaches the server after a newer one. A local save takes the world
// on the frame it is asked for and writes it on a writer thread (FileWriter); its callback runs on the
// main thread once the file is on the disk. Old saves are upgraded through registered actions. Main
// thread only.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/io/AppFolders.h"
#include "engine/io/FileWriter.h"
#include "engine/io/Files.h"
#include "engine/runtime/UtcClock.h"
#include "platform/IWorldManager.h"
#include "platform/LoginSettings.h"
#include "platform/PersistenceErrorEventArgs.h"
#include "platform/PlatformServer.h"
#include "platform/PlayerAccountManager.h"

namespace Tarnwick {

template <class W, class P> class PersistenceManager {
public:
    using Callback = std::function<void()>;
    using ErrorArgs = PersistenceErrorEventArgs<W, P>;
    static constexpr const char* SAVE_FILE_NAME = "WorldInstance.json";
    // Where a server world that an upgrade replaces is kept, as "<name>.bad-<n>".
    static constexpr const char* SERVER_WORLD_COPY_NAME = "ServerWorldInstance.json";

    void Initialize(IWorldManager<P>& worldManager, PlayerAccountManager<W, P>& playerAccountManager,
                    PlatformServer<W, P>& platformServer, const LoginSettings& loginSettings) {
        _worldManager = &worldManager;
        _playerAccountManager = &playerAccountManager;
        _platformServer = &platformServer;
        _loginSettings = &loginSettings;
    }

    std::filesystem::path SavePath() const {
        return Engine::AppFolders::PersistentDataPath() / SAVE_FILE_NAME;
    }

    // Loading. The callback runs once the world is in memory; a failure raises OnErrorDuringLoad with
    // the callback as the action to retry instead.
    void LoadGame(Callback onUserDataLoadSuccessful) {
        if (_loginSettings->SaveLocally) {
            if (LoadOrCreateLocalGame()) {
                if (onUserDataLoadSuccessful) onUserDataLoadSuccessful();
            } else {
                OnErrorDuringLoad.Raise(this, ErrorArgs(LocalFailure(), onUserDataLoadSuccessful));
            }
            return;
        }
        _platformServer->GetUser([this, onUserDataLoadSuccessful](UserData<W, P>& reply) {
            HandleGetUserDataResult(reply, onUserDataLoadSuccessful);
        });
    }

    // Saving. SaveGame saves now, or, while a server save is in flight, as the one queued save (its
    // callback runs when that one succeeds). A failure raises OnErrorDuringSave with the callback as the
    // action to retry, and the queue goes on. A local save's outcome arrives through the main thread's
    // queue, on a later drain.
    void SaveGame(Callback onUserDataSaveSuccessful) {
        std::vector<Callback> callbacks;
        if (onUserDataSaveSuccessful) callbacks.push_back(std::move(onUserDataSaveSuccessful));
        if (_loginSettings->SaveLocally) {
            SaveLocalGame(std::move(callbacks));
            return;
        }
        if (_saving) {
            Engine::Log::Info("Save already in progress, Queueing.");
            _saveQueued = true;
            for (auto& callback : callbacks)
                _queuedCallbacks.push_back(std::move(callback));
            return;
        }
        SendWorld(std::move(callbacks));
    }
    // The save loop's save: one at a time, however often it is asked for meanwhile.
    void QueueSave() {
        if (_saving) {
            Engine::Log::Info("Save already in progress, Queueing.");
            _saveQueued = true;
            _loopSaveQueued = true;
            return;
        }
        Engine::Log::Info("Save Initiated");
        SaveGame(LoopCompletion());
    }
    // Forgets the queue; a save already sent still completes and runs its callbacks.
    void ClearSaveQueue() {
        _saving = false;
        _saveQueued = false;
        _loopSaveQueued = false;
        _queuedCallbacks.clear();
        _inFlight = 0;
    }
    bool IsSaving() const { return _saving; }
    bool IsSaveQueued() const { return _saveQueued; }

    // Sends only the account's game-user record, without the world; always to the server.
    void SaveUserGame(Callback onUserDataSaveSuccessful) {
        const auto& record = _playerAccountManager->AccountInformation();
        const UserGame<P>* game = record && record->GameUserData ? &*record->GameUserData : nullptr;
        _platformServer->SaveUser(nullptr, game, std::string(), true,
                                  [this, onUserDataSaveSuccessful](UserData<W, P>& reply) {
                                      HandleSaveUserResult(reply, {onUserDataSaveSuccessful}, false);
                                  });
    }

    // World holder
    void NewGame() { _worldManager->InitialiseState(); }
    void SetDataValid(bool valid) { _worldManager->SetDataValid(valid); }
    void ResetStateOnLoad() { _worldManager->SetResetStateOnLoad(true); }

    // Upgrades: `upgradeAction` runs for a world below `minimumVersion`, which the world then takes.
    void AddUpgradeSaveFunction(Callback upgradeAction, std::int32_t minimumVersion) {
        if (_upgradeSaveFunctions.count(minimumVersion))
            throw std::invalid_argument("Upgrade save action already defined for version " +
                                        std::to_string(minimumVersion));
        _upgradeSaveFunctions.emplace(minimumVersion, std::move(upgradeAction));
    }

    // Events
    Engine::Event<const void*, const ErrorArgs&> OnErrorDuringLoad;
    Engine::Event<const void*, const ErrorArgs&> OnErrorDuringSave;
    Engine::Event<> OnGameUserIDChanged;

private:
    static void RunAll(const std::vector<Callback>& callbacks) {
        for (const auto& callback : callbacks)
            if (callback) callback();
    }
    static Callback Combined(std::vector<Callback> callbacks) {
        if (callbacks.empty()) return {};
        if (callbacks.size() == 1) return std::move(callbacks.front());
        return [callbacks = std::move(callbacks)] { RunAll(callbacks); };
    }
    static Callback LoopCompletion() {
        return [] { Engine::Log::Info("Saved Server Data at: " + LocalTimeText()); };
    }
    static std::string LocalTimeText() {
        const std::time_t now = static_cast<std::time_t>(Engine::UtcClock::Now());
        std::tm local{};
        localtime_r(&now, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        return text;
    }
    // The reply a failed local load or save reports: no status, an unknown error.
    static UserData<W, P> LocalFailure() {
        UserData<W, P> reply;
        reply.errors = {static_cast<std::int32_t>(Constants::errors::ERROR_UNKNOWN)};
        return reply;
    }
    static bool Refused(const UserData<W, P>& reply) {
        return reply.HasErrors() || reply.user.maintenance || reply.userGame.maintenance ||
               reply.userGame.reset;
    }
    void MigrateIfOld(const char* what) {
        const std::int64_t version = _worldManager->SaveVersion();
        if (version >= _loginSettings->SAVE_VERSION_SPEC) return;
        Engine::Log::Warning(std::string(what) + " data version (" + std::to_string(version) +
                             ") less than required version (" +
                             std::to_string(_loginSettings->SAVE_VERSION_SPEC) +
                             "), migrating save to new version");
        UpgradeSaveData();
    }
    void ResetIfMarked() {
        if (!_worldManager->ResetStateOnLoad()) return;
        Engine::Log::Info("Save file is marked for reset. Creating empty world data.");
        _worldManager->InitialiseState();
    }

    void UpgradeSaveData() {
        if (_worldManager->SaveVersion() < _loginSettings->MINIMUM_SAVE_VERSION) {
            _worldManager->InitialiseState();
            _worldManager->SetIsNewSave(true);
        }
        for (const auto& [version, action] : _upgradeSaveFunctions) {
            if (_worldManager->SaveVersion() < version) {
                action();
                _worldManager->SetSaveVersion(version);
            }
        }
    }

    // Local file
    bool LoadOrCreateLocalGame() {
        const std::filesystem::path path = SavePath();
        if (!Engine::Files::Exists(path)) {
            Engine::Log::Info(std::string(SAVE_FILE_NAME) + " data file doesn't exist: " + path.string() +
                              ". Creating empty world data.");
            _worldManager->InitialiseState();
            return _worldManager->DataValid();
        }
        std::string error;
        auto text = Engine::Files::ReadText(path);
        if (!text) error = "cannot read " + path.string();
        if (text && _worldManager->FromJson(*text, error)) {
            _worldManager->SetDataValid(true);
            if (!KeepAsideIfReplaced(path)) {
                _worldManager->SetDataValid(false); // saves stay refused: the file is the only copy
                return false;
            }
            MigrateIfOld("Loaded");
            ResetIfMarked();
            return _worldManager->DataValid();
        }
        Engine::Log::Error(error);
        // The unreadable file is kept for inspection and the game starts a fresh world, which may be
        // saved; when it cannot be moved, saves stay refused so it is not overwritten.
        if (auto aside = Engine::Files::KeepAside(path)) {
            Engine::Log::Error("The unreadable save was kept as " + aside->string() +
                               ". Creating empty world data.");
            _worldManager->InitialiseState();
            _worldManager->SetDataValid(true);
        } else {
            _worldManager->SetDataValid(false);
        }
        return false;
    }
    // A loaded world below the minimum version is replaced by a new one on upgrade, which the next save
    // writes over the file; the file is kept aside first, as an unreadable one is. False when it cannot be.
    bool KeepAsideIfReplaced(const std::filesystem::path& path) {
        if (!ReplacedOnUpgrade()) return true;
        const auto aside = Engine::Files::KeepAside(path);
        WarnReplaced(aside);
        return aside.has_value();
    }
    // The same for a world the server sent: the next save would send the new world over the only copy,
    // so the server's text is written into the data folder and kept aside there first.
    bool KeepServerWorldIfReplaced(const std::string& json) {
        if (!ReplacedOnUpgrade()) return true;
        const std::filesystem::path path = Engine::AppFolders::PersistentDataPath() / SERVER_WORLD_COPY_NAME;
        const auto aside =
            Engine::Files::WriteTextAtomic(path, json) ? Engine::Files::KeepAside(path) : std::nullopt;
        WarnReplaced(aside);
        return aside.has_value();
    }
    bool ReplacedOnUpgrade() const {
        const std::int64_t version = _worldManager->SaveVersion();
        return version < _loginSettings->SAVE_VERSION_SPEC && version < _loginSettings->MINIMUM_SAVE_VERSION;
    }
    void WarnReplaced(const std::optional<std::filesystem::path>& aside) const {
        Engine::Log::Warning("The save's version " + std::to_string(_worldManager->SaveVersion()) +
                             " is below the minimum " + std::to_string(_loginSettings->MINIMUM_SAVE_VERSION) +
                             (aside ? "; it was kept as " + aside->string() : "; it cannot be kept aside"));
    }
    void SaveLocalGame(std::vector<Callback> callbacks) {
        if (!_worldManager->DataValid()) {
            Engine::Log::Warning("Data invalid, save disabled!");
            OnErrorDuringSave.Raise(this, ErrorArgs(LocalFailure(), Combined(std::move(callbacks))));
            return;
        }
        MigrateIfOld("Save");
        std::filesystem::path path = SavePath();
        _writer.Write(path, _worldManager->ToJson(),
                      [this, path, callbacks = std::move(callbacks)](bool written) {
                          if (!written) {
                              Engine::Log::Error("Cannot write the save " + path.string());
                              OnErrorDuringSave.Raise(this, ErrorArgs(LocalFailure(), Combined(callbacks)));
                              return;
                          }
                          Engine::Log::Info("Saved state to " + path.string());
                          RunAll(callbacks);
                      });
    }

    // Server
    void SendWorld(std::vector<Callback> callbacks) {
        MigrateIfOld("Saved");
        Engine::Log::Info("SaveServerData");
        const auto& record = _playerAccountManager->AccountInformation();
        UserGame<P>* game = record && record->GameUserData ? &*record->GameUserData : nullptr;
        if (game) game->public_ = _worldManager->GetGameSpecificData();
        const std::uint64_t id = ++_sendCount;
        _saving = true;
        _inFlight = id;
        try {
            _platformServer->SaveUser(nullptr, game, _worldManager->ToJson(), true,
                                      [this, id, callbacks = std::move(callbacks)](UserData<W, P>& reply) {
                                          if (_inFlight == id) {
                                              _saving = false;
                                              _inFlight = 0;
                                          }
                                          HandleSaveUserResult(reply, callbacks, true);
                                          SendQueued();
                                      });
        } catch (...) {
            _saving = false;
            _inFlight = 0;
            throw;
        }
    }
    void SendQueued() {
        if (_saving || !_saveQueued) return;
        Engine::Log::Info("Previous Save Queued.  Re-triggering save");
        std::vector<Callback> callbacks = std::move(_queuedCallbacks);
        _queuedCallbacks.clear();
        if (_loopSaveQueued) callbacks.push_back(LoopCompletion());
        _saveQueued = false;
        _loopSaveQueued = false;
        SendWorld(std::move(callbacks));
    }

    // `withWorld`: the save carried the world, so the account's world now exists on the server.
    void HandleSaveUserResult(UserData<W, P>& reply, const std::vector<Callback>& callbacks, bool withWorld) {
        if (Refused(reply)) {
            OnErrorDuringSave.Raise(this, ErrorArgs(reply, Combined(callbacks)));
            return;
        }
        if (const auto& record = _playerAccountManager->AccountInformation()) {
            record->GameUserData = reply.userGame;
            if (withWorld) record->WorldSavedHere = true;
        }
        RunAll(callbacks);
    }

    void HandleGetUserDataResult(UserData<W, P>& reply, const Callback& onUserDataLoadSuccessful) {
        if (Refused(reply)) {
            OnErrorDuringLoad.Raise(this, ErrorArgs(reply, onUserDataLoadSuccessful));
            return;
        }
        // A reply without a world for a game that has saved before would hand out a fresh world that
        // the next save writes over the player's own: that is an error, not a new world. Saved before
        // means saved from this installation, or a game record updated since it was created; public
        // data proves nothing, since a service may send defaults for a new account.
        const auto& account = _playerAccountManager->AccountInformation();
        const bool savedBefore =
            (account && account->WorldSavedHere) || reply.userGame.updated_on > reply.userGame.created_on;
        std::string error;
        if ((!reply.receivedUserGameBuckets && savedBefore) ||
            !_worldManager->FromJson(reply.userGameBucketsJson, error)) {
            Engine::Log::Error(error.empty() ? "The server sent no world for a game that has saved before"
                                             : "The server's world cannot be read: " + error);
            UserData<W, P> failed = reply;
            failed.errors.push_back(static_cast<std::int32_t>(Constants::errors::ERROR_SAVE_DATA_EMPTY));
            OnErrorDuringLoad.Raise(this, ErrorArgs(failed, onUserDataLoadSuccessful));
            return;
        }
        if (!KeepServerWorldIfReplaced(reply.userGameBucketsJson)) {
            OnErrorDuringLoad.Raise(this, ErrorArgs(LocalFailure(), onUserDataLoadSuccessful));
            return;
        }
        if (const auto& record = _playerAccountManager->AccountInformation())
            record->GameUserData = reply.userGame;
        Engine::Log::Info("Account ID = " + _playerAccountManager->AccountID());
        OnGameUserIDChanged.Raise();
        ResetIfMarked();
        MigrateIfOld("Loaded");
        if (onUserDataLoadSuccessful) onUserDataLoadSuccessful();
    }

    IWorldManager<P>* _worldManager = nullptr;
    PlayerAccountManager<W, P>* _playerAccountManager = nullptr;
    PlatformServer<W, P>* _platformServer = nullptr;
    const LoginSettings* _loginSettings = nullptr;
    std::map<std::int32_t, Callback> _upgradeSaveFunctions; // ordered by version, ascending
    bool _saving = false;                                   // a server save is in flight
    bool _saveQueued = false;                               // one more save waits for it
    bool _loopSaveQueued = false;                           // that one was asked for by the save loop
    std::vector<Callback> _queuedCallbacks;
    std::uint64_t _sendCount = 0;
    std::uint64_t _inFlight = 0; // which send `_saving` is about; 0 after ClearSaveQueue
    Engine::FileWriter _writer;  // last, so gone first: its writes finish, their completions are dropped
};

} // namespace Tarnwick
