#pragma once
// The social network's login and sharing service (its client SDK on a phone): initialisation, the
// logged-in state and access token, login with publish permissions, and a feed share of a picture.
// Every callback runs once, on the main thread.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class ISocialLogin {
public:
    struct AccessToken {
        std::string userId;
        std::string tokenString; // a secret: never log it
        std::vector<std::string> permissions;
    };
    struct LoginResult {
        bool cancelled = false;
        std::string error; // empty when none
    };
    struct ShareResult {
        bool cancelled = false;
        std::string error;     // empty when none
        std::string rawResult; // the service's raw answer
    };

    virtual ~ISocialLogin() = default;

    // Starts initialisation; IsInitialized answers true once it has finished.
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;

    virtual void LogInWithPublishPermissions(std::vector<std::string> permissions,
                                             std::function<void(LoginResult)> callback) = 0;
    // Posts to the player's feed; only the picture address is given.
    virtual void FeedShare(std::string pictureAddress, std::function<void(ShareResult)> callback) = 0;
};

} // namespace Engine
