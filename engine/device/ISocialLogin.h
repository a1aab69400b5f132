#pragma once
// The social network's login and sharing service (its client SDK on a phone): initialisation, the
// logged-in state and access token, login with read or publish permissions, a graph query, logout, and
// a feed share of a picture.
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
    struct GraphResult {
        std::string error;     // empty when none
        std::string rawResult; // the answer's JSON text
    };
    struct ShareResult {
        bool cancelled = false;
        std::string error;     // empty when none
        std::string rawResult; // the service's raw answer
    };

    virtual ~ISocialLogin() = default;

    // Starts initialisation; IsInitialized answers true once it has finished.
    virtual void Init() = 0;
    // The same, calling `onInitComplete` once initialisation has ended (successfully or not).
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;

    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          std::function<void(LoginResult)> callback) = 0;
    virtual void LogInWithPublishPermissions(std::vector<std::string> permissions,
                                             std::function<void(LoginResult)> callback) = 0;
    // A GET query of the social graph ("/me?fields=name").
    virtual void GraphQuery(std::string query, std::function<void(GraphResult)> callback) = 0;
    // Forgets the login and its token.
    virtual void LogOut() = 0;

    // Posts to the player's feed; only the picture address is given.
    virtual void FeedShare(std::string pictureAddress, std::function<void(ShareResult)> callback) = 0;
};

} // namespace Engine
