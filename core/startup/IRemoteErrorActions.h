#pragma once
// What the remote-error policy runs to repeat or restart a failed step: the start-up, the login, the
// world persistence, the content download, the connection check and the text lookup. The start-up
// wiring implements it over the managers that own those steps.

#include <functional>
#include <string>

namespace Quillmere {

class IRemoteErrorActions {
public:
    using Action = std::function<void()>;
    virtual ~IRemoteErrorActions() = default;

    // Start-up (GameLoadManager)
    virtual void StartGameLoadSequence() = 0;
    virtual void Restart() = 0; // reloads the login scene
    virtual void Logout() = 0;  // ends the login and reloads the login scene
    // Login: PlayerAccountManager::Login with the stored account; LoginManager::LogOut
    virtual void Login(Action interruptedAction) = 0;
    virtual void LogOutLoginOnly() = 0;
    // World persistence (PersistenceManager)
    virtual void LoadGame(Action interruptedAction) = 0;
    virtual void SaveGame(Action interruptedAction) = 0;
    // Content download (DLCManager)
    virtual void RetrieveManifestAndRequiredDLC(bool forceAll, Action interruptedAction) = 0;
    virtual void RetrieveRequiredDLC(bool forceAll, Action interruptedAction) = 0;
    // Device and texts
    virtual void CheckInternetAvailable(std::function<void(bool)> answer) = 0;
    virtual std::string GetStringByID(const std::string& key) = 0;
};

} // namespace Quillmere
