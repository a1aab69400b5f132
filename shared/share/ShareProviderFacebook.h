#pragma once
// Shares an image to the player's feed through the social service: checks the file, asks for the
// publish permission, then posts the picture. Made as a shared object so that it lives until the
// service has answered.

#include <memory>

#include "engine/device/ISocialLogin.h"
#include "shared/share/IShareProvider.h"

namespace Tarnwick {

class ShareProviderFacebook : public IShareProvider,
                              public std::enable_shared_from_this<ShareProviderFacebook> {
public:
    class Factory {
    public:
        explicit Factory(Engine::ISocialLogin& social) : _social(social) {}
        std::shared_ptr<ShareProviderFacebook> Create() {
            return std::make_shared<ShareProviderFacebook>(_social);
        }

    private:
        Engine::ISocialLogin& _social;
    };

    explicit ShareProviderFacebook(Engine::ISocialLogin& social) : _social(social) {}

    // Display name, message and hash tag are not used.
    bool ShareLocalImage(const std::string& filePath, const std::string& fileDisplayName,
                         const std::string& message, const std::string& hashTag,
                         ShareResultCallback callback) override;
    // Starts the service's initialisation when needed; true once it is initialised (so false right
    // after start-up).
    bool IsLoggedInForShare() override;

    static constexpr const char* PublishPermission = "publish_actions";

private:
    void OnPublishPermission(const std::string& filePath, const Engine::ISocialLogin::LoginResult& result);
    void OnFeedShared(const Engine::ISocialLogin::ShareResult& result);
    void Report(ShareResult result, const std::string& message) const;

    Engine::ISocialLogin& _social;
    ShareResultCallback _resultCallback;
};

} // namespace Tarnwick
