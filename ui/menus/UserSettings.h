#pragma once
// The settings' account table (id, name, level, start and last save dates) and the logout button.
// Logging out saves the world first; only a completed save stops the save loop and logs out, so a failed
// save keeps the player in the game (with the save-error popup).

#include <array>
#include <cstdint>

#include "core/data/GamePlatformTypes.h"
#include "engine/base/Event.h"
#include "ui/menus/SettingsBase.h"

namespace Engine {
class Button;
}

namespace Tarnwick {
class FacebookManager;
}

namespace Quillmere {

class GameLoadManager;
class PlayerManager;

class UserSettings : public SettingsBase {
public:
    static constexpr const char* LogoutPath = "Logout";
    static constexpr const char* TablePath = "Table";

    void Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                    GameManager& gameManager, GameLoadManager& gameLoadManager,
                    GamePlayerAccountManager& playerAccountManager,
                    Tarnwick::FacebookManager& facebookManager, PlayerManager& playerManager,
                    GamePersistenceManager& persistenceManager);

    // Without account information the table keeps what it held.
    void PopulateUserData();
    // Ignored while a logout's save is in flight.
    void LogoutUser();

    // "M/D/Y" of a Unix time stamp in the device's local time.
    static std::string FormatDate(std::uint32_t unixSeconds);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    GameLoadManager* _gameLoadManager = nullptr;
    GamePlayerAccountManager* _playerAccountManager = nullptr;
    Tarnwick::FacebookManager* _facebookManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    GamePersistenceManager* _persistenceManager = nullptr;
    Engine::Button* _logoutButton = nullptr;
    Engine::Subscription _logout;
    Engine::Subscription _saveFailed;
    std::uint64_t _logoutAttempt = 0; // a failed save ends its attempt
    bool _loggingOut = false;
};

} // namespace Quillmere
