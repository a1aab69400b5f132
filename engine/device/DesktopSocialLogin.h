#pragma once
// The social network on a desktop: no dialog and no network; a login signs in the local test identity
// of the settings file (a user id and a name), with a fresh token per login. Without an identity every
// login ends cancelled. Sharing is not available. Answers come through the main-thread queue.

#include <memory>
#include <optional>
#include <string>

#include "engine/device/ISocialLogin.h"

namespace Engine {

class DesktopSocialLogin : public ISocialLogin {
public:
    struct TestIdentity {
        std::string userId; // empty: no identity, logins are cancelled
        std::string name;
    };

    explicit DesktopSocialLogin(TestIdentity identity);
    ~DesktopSocialLogin() override;

    void Init() override;
    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsLoggedIn() const override { return _token.has_value(); }
    std::optional<AccessToken> CurrentAccessToken() const override { return _token; }
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(LoginResult)> callback) override;
    void LogInWithPublishPermissions(std::vector<std::string> permissions,
                                     std::function<void(LoginResult)> callback) override;
    void GraphQuery(std::string query, std::function<void(GraphResult)> callback) override;
    void LogOut() override { _token.reset(); }
    void FeedShare(std::string pictureAddress, std::function<void(ShareResult)> callback) override;

private:
    void LogIn(std::vector<std::string> permissions, std::function<void(LoginResult)> callback);
    void Later(std::function<void()> work);

    TestIdentity _identity;
    bool _initialized = false;
    std::optional<AccessToken> _token;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Engine
