/*
 * Answers three start-up events of the load manager in the player's place. The first two are
 * answered on the spot by calling the continuation that comes with the event. The third asks the
 * login flow for the device's accounts, and the reply leads to either RecoverAccount or
 * StartNewGame.
 */
#include "app/UnattendedPlayer.h"

#include <algorithm>
#include <string>

#include "core/startup/GameLoadManager.h"
#include "engine/base/Log.h"

namespace Quillmere {

// Both references are kept, so the load manager and the login flow must outlive this object.
UnattendedPlayer::UnattendedPlayer(GameLoadManager& gameLoadManager, ILoginFlow& loginFlow)
    : _gameLoadManager(gameLoadManager), _loginFlow(loginFlow) {
    _subscriptions.push_back(gameLoadManager.OnGDPRAcceptanceRequired.SubscribeScoped(
        [](const Tarnwick::GDPRAcceptanceRequiredEventArgs& e) {
            Engine::Log::Info("Unattended run: privacy terms accepted on the player's behalf");
            e.OnGDPRAcceptance();
        }));
    _subscriptions.push_back(
        gameLoadManager.OnGameVersionBehind.SubscribeScoped([](const std::function<void()>& carryOn) {
            Engine::Log::Info("Unattended run: going on past the update notice");
            carryOn();
        }));
    _subscriptions.push_back(
        gameLoadManager.OnAccountsFoundForDevice.SubscribeScoped([this] { ChooseAccount(); }));
}

// Each of the two callbacks ends in a call to the load manager, so the start-up goes on whether
// the listing succeeds or fails. Both capture `this`, which must still exist when they run.
void UnattendedPlayer::ChooseAccount() {
    _loginFlow.GetAccountsRegisteredToDevice(
        [this](const std::vector<DeviceAccount>& accounts) {
            // This must come before the search: max_element on an empty list returns end(), which
            // cannot be dereferenced.
            if (accounts.empty()) {
                Engine::Log::Info("Unattended run: the device has no account any more: starting a new game");
                _gameLoadManager.StartNewGame();
                return;
            }
            // The first of equally recent ones, so that the choice does not depend on the list's order.
            auto newest =
                std::max_element(accounts.begin(), accounts.end(), [](const auto& a, const auto& b) {
                    return a.userGame.updated_on < b.userGame.updated_on;
                });
            Engine::Log::Info(
                "Unattended run: logging in to the device's most recently played account (game user " +
                std::to_string(newest->userGame.id) + ", " + std::to_string(accounts.size()) +
                " on the device)");
            _gameLoadManager.RecoverAccount(*newest);
        },
        [this] {
            Engine::Log::Warning(
                "Unattended run: the device's accounts could not be listed: starting a new game");
            _gameLoadManager.StartNewGame();
        });
}

} // namespace Quillmere
