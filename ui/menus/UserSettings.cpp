/*
 * Fills the account table each time the section is enabled and runs the logout. Logging out is
 * asynchronous: LogoutUser requests a save, and only its completion callback stops the save loop
 * and logs out. `_loggingOut` marks the wait, and `_logoutAttempt` separates a live callback from
 * one whose save has failed; the save-error handler subscribed in Initialise resets the first and
 * advances the second.
 */
#include "ui/menus/UserSettings.h"

#include <cmath>

#include "core/startup/GameLoadManager.h"
#include "core/startup/GameManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shared/extensions/DateTimeExtensions.h"

namespace Quillmere {

void UserSettings::Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                              GameManager& gameManager, GameLoadManager& gameLoadManager,
                              GamePlayerAccountManager& playerAccountManager,
                              Tarnwick::FacebookManager& facebookManager, PlayerManager& playerManager,
                              GamePersistenceManager& persistenceManager) {
    SettingsBase::Initialise(localisationManager, settingsManager, gameManager);
    _gameLoadManager = &gameLoadManager;
    _playerAccountManager = &playerAccountManager;
    _facebookManager = &facebookManager;
    _playerManager = &playerManager;
    _persistenceManager = &persistenceManager;
    _saveFailed = persistenceManager.OnErrorDuringSave.SubscribeScoped([this](const void*, const auto&) {
        // Errors from saves made while no logout is waiting are ignored.
        if (!_loggingOut) return;
        // Makes the failed attempt's callback stale: it captured 0, say, and now finds 1, so a
        // late completion cannot log the player out. Clearing the flag lets the button be tapped
        // again.
        ++_logoutAttempt;
        _loggingOut = false;
    });
}

void UserSettings::OnCreated() {
    SettingsBase::OnCreated();
    if (Engine::SceneObject* logout = GetSceneObject().FindChild(LogoutPath))
        _logoutButton = logout->GetComponent<Engine::Button>();
}

void UserSettings::OnEnabled() {
    if (_logoutButton) _logout = _logoutButton->OnClick.SubscribeScoped([this] { LogoutUser(); });
    PopulateUserData();
}

void UserSettings::OnDisabled() {
    _logout.Reset();
}

std::string UserSettings::FormatDate(std::uint32_t unixSeconds) {
    using Tarnwick::Extensions::DateTimeExtensions;
    return DateTimeExtensions::ConvertDateTimeToDDMMYY(DateTimeExtensions::FromUnixEpochToLocal(unixSeconds));
}

void UserSettings::PopulateUserData() {
    Engine::SceneObject* table = GetSceneObject().FindChild(TablePath);
    if (!table) return;
    // Yields null for a missing child or Text component, which `set` skips, so a table may leave
    // out any of these fields.
    auto text = [table](const char* name) -> Engine::Text* {
        Engine::SceneObject* found = table->FindChild(name);
        return found ? found->GetComponent<Engine::Text>() : nullptr;
    };
    auto set = [](Engine::Text* target, const std::string& value) {
        if (target) target->SetText(value);
    };
    // Without account information nothing is written, not even the captions, and the table keeps
    // its current text.
    if (!_playerAccountManager->AccountInformation()) return;
    set(text("UserID"), "USRID");
    set(text("NameID"), "NAME");
    set(text("LevelID"), "LEVEL");
    set(text("StartedID"), "STARTED");
    set(text("UpdatedID"), "UPDATED");
    set(text("UserIDText"), _playerAccountManager->AccountID());
    set(text("NameIDText"), _playerAccountManager->UserName().value_or(""));
    // The level reached, as the HUD shows it: a level part-way to the next is still that level.
    set(text("LevelText"), std::to_string(static_cast<int>(std::floor(_playerManager->GetPlayerLevel()))));
    // The dates need the game data as well; without it both fields keep their current text.
    if (const auto& game = _playerAccountManager->UserGameData()) {
        set(text("StartedDateText"), FormatDate(game->created_on));
        set(text("UpdatedDateText"), FormatDate(game->updated_on));
    }
}

void UserSettings::LogoutUser() {
    // Further taps while the save is pending are ignored, so only one logout waits at a time.
    if (_loggingOut) return;
    _loggingOut = true;
    // Saved first: stopping the loop drops the queued save and with it the play since the last one.
    _persistenceManager->SaveGame([self = Engine::Handle<UserSettings>(this), attempt = _logoutAttempt] {
        // Goes on only if the section still exists, no save error has ended this attempt, and the
        // logout is still waiting.
        if (!self || self->_logoutAttempt != attempt || !self->_loggingOut) return;
        Engine::Log::Info("Logging out: the world is saved");
        self->_loggingOut = false;
        // The save loop is stopped before the logout begins, and both happen only after the save
        // has completed.
        self->_gameManager->StopSaveSequence();
        self->_gameLoadManager->Logout();
    });
}

} // namespace Quillmere
