/*
 * Carries one image share through a chain of asynchronous answers and turns each ending into a
 * ShareResult. ShareLocalImage checks the file and the login and requests the publish permission;
 * OnPublishPermission then posts the picture, and OnFeedShared interprets the reply. The steps
 * share one stored callback, so an object should carry one share at a time: a second call would
 * replace the callback that the first is still waiting to use.
 */
#include "shared/share/ShareProviderFacebook.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace Tarnwick {

// Tests whether the service is initialised, not whether a player is logged in; ShareLocalImage
// checks the login separately. The state is read again after Init, so the answer is true at once
// only if initialisation completes within that call.
bool ShareProviderFacebook::IsLoggedInForShare() {
    if (!_social.IsInitialized()) _social.Init();
    return _social.IsInitialized();
}

void ShareProviderFacebook::Report(ShareResult result, const std::string& message) const {
    if (_resultCallback) _resultCallback(result, message);
}

bool ShareProviderFacebook::ShareLocalImage(const std::string& filePath,
                                            const std::string& /*fileDisplayName*/,
                                            const std::string& /*message*/, const std::string& /*hashTag*/,
                                            ShareResultCallback callback) {
    // Stored before the checks because Report, here and in the later steps, reads the member.
    _resultCallback = std::move(callback);
    // A missing file ends with false alone, the one failure that the interface excludes from the
    // callback.
    if (!Engine::Files::Exists(filePath)) return false;
    // The read only proves that the file can be opened. Its content is dropped, and the service is
    // later given the path.
    if (!Engine::Files::ReadText(filePath)) {
        Engine::Log::Warning("Facebook Share - Unable to open photo file : " + filePath +
                             "\nException: unreadable file");
        Report(ShareResult::SourceFileError, "Unable to open image file");
        return false;
    }
    if (!_social.IsLoggedIn()) {
        Report(ShareResult::LogInError, "Not logged in to Facebook");
        return false;
    }
    try {
        // Needs an object owned by a shared_ptr, as Factory::Create makes; otherwise this throws
        // and the handler below reports ServerPostError.
        std::shared_ptr<ShareProviderFacebook> self = shared_from_this(); // kept alive until the answer
        // The path is captured by value, since the caller's string may be gone when the answer
        // arrives.
        _social.LogInWithPublishPermissions({PublishPermission},
                                            [self, filePath](Engine::ISocialLogin::LoginResult result) {
                                                self->OnPublishPermission(filePath, result);
                                            });
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Warning("Facebook Share - Unable to post file to Facebook : " + filePath +
                             "\nException: " + e.what());
        Report(ShareResult::ServerPostError, "Unable to post file to Facebook");
        return false;
    }
}

void ShareProviderFacebook::OnPublishPermission(const std::string& filePath,
                                                const Engine::ISocialLogin::LoginResult& result) {
    // Asked again because the login dialogue may have changed the state since ShareLocalImage
    // looked.
    const bool loggedIn = _social.IsLoggedIn();
    if (loggedIn && !result.cancelled) {
        Engine::Log::Info("Publish Permissions: IsLoggedIn, and not Cancelled");
        auto token = _social.CurrentAccessToken();
        // An uncancelled login is not enough: the token must exist and list the permission.
        // Without it, a logged-in player's share ends as Cancelled with "Failed to get publish
        // permission (Logged in)/(not cancelled)".
        if (token && std::find(token->permissions.begin(), token->permissions.end(), PublishPermission) !=
                         token->permissions.end()) {
            Engine::Log::Info("Access token has publish_actions");
            // The post needs its own hold on this object, because the login handler's hold may end
            // once that handler is released.
            std::shared_ptr<ShareProviderFacebook> self = shared_from_this();
            _social.FeedShare(filePath,
                              [self](Engine::ISocialLogin::ShareResult share) { self->OnFeedShared(share); });
            return;
        }
    }
    // Every way of not getting the permission is reported, so the caller always hears back.
    Report(ShareResult::Cancelled, std::string("Failed to get publish permission ") +
                                       (loggedIn ? "(Logged in)" : "Facebook not logged in") + "/" +
                                       (result.cancelled ? "Cancelled flag" : "(not cancelled)"));
}

void ShareProviderFacebook::OnFeedShared(const Engine::ISocialLogin::ShareResult& result) {
    // The order decides mixed results: an error text wins over the cancelled flag, and an empty
    // reply is examined only when neither is set. The service's own error text goes to the log,
    // while the caller receives a fixed message.
    if (!result.error.empty()) {
        Engine::Log::Warning("Facebook Share Error - " + result.error);
        Report(ShareResult::ServerResponseError, "Null response from server");
    } else if (result.cancelled) {
        Engine::Log::Info("Facebook Share Cancelled - " + result.rawResult);
        Report(ShareResult::Cancelled, "Unable to post file to Facebook");
    } else if (result.rawResult.empty()) {
        Engine::Log::Warning("Empty response from Facebook server");
        Report(ShareResult::ServerResponseError, "Empty response from server");
    } else {
        Engine::Log::Info("Facebook Share Success - " + result.rawResult);
        Report(ShareResult::Success, "Success");
    }
}

} // namespace Tarnwick
