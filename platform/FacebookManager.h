#pragma once
// The social-network step of the account flow: brings the player to a logged-in state with read
// permissions and hands over the user id and token, fetches the profile name for display, logs out.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/ISocialLogin.h"

namespace Tarnwick {

class FacebookManager {
public:
    using LoginSuccess = std::function<void(const std::string& userId, const std::string& accessToken)>;

    static const std::vector<std::string> facebookPermissions; // "public_profile", "email"

    explicit FacebookManager(Engine::ISocialLogin& client);

    // Ends in exactly one of the callbacks (each only when given). `onLoginFailed` is only for a client
    // that could not be initialised; every other unsuccessful dialog ends in `onLoginCancelled`.
    void Login(LoginSuccess onLoginSuccessful, std::function<void()> onLoginCancelled,
               std::function<void()> onLoginFailed);
    // A current token with a non-empty token text and user id.
    bool AreFacebookAuthCredentialsOK() const;
    // The player's name, or nothing when the query fails or has no name.
    void GetProfileName(std::function<void(std::optional<std::string>)> callback);
    void Logout();

    // From the last successful name query; nothing at first, after Logout and after a failed query.
    std::optional<std::string> ProfileName;

private:
    void LoginInitialised(LoginSuccess onLoginSuccessful, std::function<void()> onLoginCancelled,
                          std::function<void()> onLoginFailed);
    void Succeed(const LoginSuccess& onLoginSuccessful);

    Engine::ISocialLogin& _client;
};

} // namespace Tarnwick
