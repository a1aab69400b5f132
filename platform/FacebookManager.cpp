/*
 * Drives the login through the social client in stages: initialise the client if needed, reuse a
 * session whose credentials are complete, otherwise prompt the player. Both successful routes end
 * in Succeed, which starts the name query and hands over the user id and token. The client's
 * callbacks capture this object, so it has to outlive any request still under way.
 */
#include "platform/FacebookManager.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace Tarnwick {

const std::vector<std::string> FacebookManager::facebookPermissions = {"public_profile", "email"};

FacebookManager::FacebookManager(Engine::ISocialLogin& client) : _client(client) {}

void FacebookManager::Login(LoginSuccess onLoginSuccessful, std::function<void()> onLoginCancelled,
                            std::function<void()> onLoginFailed) {
    Engine::Log::Info("Account is registered with facebook, attempt facebook login");
    if (!_client.IsInitialized()) {
        // The callbacks are copied into the closure because Init may answer after Login has
        // returned. On success Login is entered again and now passes the initialised test, so it
        // goes on to the login stage.
        _client.Init([this, onLoginSuccessful, onLoginCancelled, onLoginFailed] {
            if (_client.IsInitialized()) {
                Login(onLoginSuccessful, onLoginCancelled, onLoginFailed);
                return;
            }
            Engine::Log::Error("Failed to initialize facebook SDK");
            if (onLoginFailed) onLoginFailed();
        });
        return;
    }
    LoginInitialised(std::move(onLoginSuccessful), std::move(onLoginCancelled), std::move(onLoginFailed));
}

// The failure callback is left unnamed because initialisation is already behind this stage; an
// unsuccessful dialog is reported as cancelled.
void FacebookManager::LoginInitialised(LoginSuccess onLoginSuccessful, std::function<void()> onLoginCancelled,
                                       std::function<void()>) {
    if (_client.IsLoggedIn() && AreFacebookAuthCredentialsOK()) {
        Engine::Log::Info("Facebook already logged in");
        Succeed(onLoginSuccessful);
        return;
    }
    Engine::Log::Info("Facebook not logged in, OR credentials not OK - prompt user to login with facebook");
    _client.LogInWithReadPermissions(
        facebookPermissions, [this, onLoginSuccessful, onLoginCancelled](Engine::ISocialLogin::LoginResult) {
            // The dialog's own result is ignored; the client's state afterwards decides, so a
            // login without a usable token or user id also counts as cancelled.
            if (!_client.IsLoggedIn() || !AreFacebookAuthCredentialsOK()) {
                Engine::Log::Info("Facebook login cancelled");
                if (onLoginCancelled) onLoginCancelled();
                return;
            }
            Engine::Log::Info("Facebook successfully logged in");
            Succeed(onLoginSuccessful);
        });
}

// Callers must have just passed AreFacebookAuthCredentialsOK, since the token is dereferenced
// without a test. The login does not wait for the name, so ProfileName may not be filled in yet
// when the success callback runs.
void FacebookManager::Succeed(const LoginSuccess& onLoginSuccessful) {
    GetProfileName([this](std::optional<std::string> name) { ProfileName = std::move(name); });
    const auto token = _client.CurrentAccessToken();
    if (onLoginSuccessful) onLoginSuccessful(token->userId, token->tokenString);
}

bool FacebookManager::AreFacebookAuthCredentialsOK() const {
    const auto token = _client.CurrentAccessToken();
    return token && !token->tokenString.empty() && !token->userId.empty();
}

void FacebookManager::GetProfileName(std::function<void(std::optional<std::string>)> callback) {
    _client.GraphQuery("/me?fields=name", [callback](Engine::ISocialLogin::GraphResult result) {
        std::optional<std::string> name;
        if (result.error.empty()) {
            // With exceptions turned off, malformed JSON gives a discarded value that is not an
            // object, so it ends as no name, like a query error.
            const auto json = nlohmann::json::parse(result.rawResult, nullptr, false);
            if (json.is_object()) {
                auto it = json.find("name");
                if (it != json.end() && it->is_string()) name = it->get<std::string>();
            }
        }
        if (callback) callback(std::move(name));
    });
}

void FacebookManager::Logout() {
    ProfileName.reset();
    _client.LogOut();
}

} // namespace Tarnwick
