/*
 * Every asynchronous call here is wrapped by Later and posted to the main-thread queue, so
 * callbacks run after the call has returned. Both public login methods go through LogIn, which
 * sets the token that GraphQuery later reads. State changes inside the queued work, not at the
 * call: IsInitialized and IsLoggedIn keep their old answers until the queue runs.
 */
#include "engine/device/DesktopSocialLogin.h"

#include <nlohmann/json.hpp>

#include "engine/io/Crypto.h"
#include "engine/runtime/MainThreadQueue.h"

namespace Engine {

DesktopSocialLogin::DesktopSocialLogin(TestIdentity identity) : _identity(std::move(identity)) {}

DesktopSocialLogin::~DesktopSocialLogin() {
    *_alive = false;
}

void DesktopSocialLogin::Later(std::function<void()> work) {
    // The queue holds only a weak reference to _alive, so work still waiting when this object is
    // destroyed is dropped and its callback never runs. Without that check, the lambdas that
    // capture this would touch a dead object.
    MainThreadQueue::Main().Post([alive = std::weak_ptr<bool>(_alive), work = std::move(work)] {
        if (!alive.expired()) work();
    });
}

void DesktopSocialLogin::Init() {
    Init(nullptr);
}

void DesktopSocialLogin::Init(std::function<void()> onInitComplete) {
    Later([this, onInitComplete] {
        _initialized = true;
        if (onInitComplete) onInitComplete();
    });
}

void DesktopSocialLogin::LogIn(std::vector<std::string> permissions,
                               std::function<void(LoginResult)> callback) {
    Later([this, permissions = std::move(permissions), callback] {
        LoginResult result;
        // A cancelled login leaves error empty, so callers must check cancelled as well.
        if (_identity.userId.empty()) {
            result.cancelled = true;
        } else {
            _token = AccessToken{_identity.userId, "desktop-" + Crypto::RandomHex(16), permissions};
        }
        if (callback) callback(result);
    });
}

void DesktopSocialLogin::LogInWithReadPermissions(std::vector<std::string> permissions,
                                                  std::function<void(LoginResult)> callback) {
    LogIn(std::move(permissions), std::move(callback));
}

void DesktopSocialLogin::LogInWithPublishPermissions(std::vector<std::string> permissions,
                                                     std::function<void(LoginResult)> callback) {
    LogIn(std::move(permissions), std::move(callback));
}

void DesktopSocialLogin::GraphQuery(std::string query, std::function<void(GraphResult)> callback) {
    Later([this, query = std::move(query), callback] {
        GraphResult result;
        // The token is tested when the work runs, so a LogOut made in between gives "not logged
        // in". The path test is a prefix match: "/me?fields=name" passes, "/friends" does not, and
        // the requested fields are ignored.
        if (!_token)
            result.error = "not logged in";
        else if (query.rfind("/me", 0) != 0)
            result.error = "unsupported query";
        else
            result.rawResult = nlohmann::json{{"id", _token->userId}, {"name", _identity.name}}.dump();
        if (callback) callback(result);
    });
}

void DesktopSocialLogin::FeedShare(std::string, std::function<void(ShareResult)> callback) {
    Later([callback] {
        ShareResult result;
        result.error = "Sharing is not available on the desktop";
        if (callback) callback(result);
    });
}

} // namespace Engine
