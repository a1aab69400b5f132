/*
 * Finds a provider for one image share and refuses early when none can be used, reporting the
 * reason through the caller's callback. A refused platform or an uninitialised social service ends
 * here; otherwise the provider takes over the callback and reports later outcomes itself. The test
 * path feeds the same entry point with a bundled picture, copied first so that the provider gets
 * an ordinary file path.
 */
#include "shared/share/ShareProvider.h"

#include "engine/base/Log.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "shared/share/ShareProviderFacebook.h"

namespace Tarnwick {

void ShareProvider::TriggerCallback(ShareResult result, const std::string& message,
                                    const ShareResultCallback& callback) {
    if (callback) callback(result, message);
}

bool ShareProvider::ShareLocalImage(Engine::ISocialLogin& social, SharePlatform platform,
                                    const std::string& filePath, const std::string& fileDisplayName,
                                    const std::string& message, const std::string& hashTag,
                                    ShareResultCallback callback) {
    // Checked before anything touches the social service. Passing SharePlatform::Twitter, for
    // example, reports InvalidProvider with "Twitter share platform not implemented" and returns
    // false.
    if (platform != SharePlatform::Facebook) {
        TriggerCallback(ShareResult::InvalidProvider,
                        std::string(SharePlatformName(platform)) + " share platform not implemented",
                        callback);
        return false;
    }
    auto provider = ShareProviderFacebook::Factory(social).Create();
    // This call may itself start the service's initialisation, so a first attempt can be refused
    // with LogInError and a later one pass.
    if (!provider->IsLoggedInForShare()) {
        TriggerCallback(ShareResult::LogInError, "ShareProviderUser not logged in", callback);
        return false;
    }
    // The local provider pointer ends with this return; the provider survives a pending share
    // because its own completion handlers hold it.
    return provider->ShareLocalImage(filePath, fileDisplayName, message, hashTag, std::move(callback));
}

bool ShareProvider::CopyTestFile(const std::filesystem::path& source,
                                 const std::filesystem::path& destination) {
    const std::string route = source.string() + " ==> " + destination.string();
    // The whole file is held in memory between the read and the write, which suits a small test
    // picture.
    auto bytes = Engine::Files::ReadText(source);
    if (!bytes) {
        Engine::Log::Warning("Failed to copy file from " + route + "\ncannot read the source");
        return false;
    }
    if (!Engine::Files::WriteTextAtomic(destination, *bytes)) {
        Engine::Log::Warning("Failed to copy file from " + route + "\ncannot write the destination");
        return false;
    }
    Engine::Log::Info("Success copying file from " + route);
    return true;
}

void ShareProvider::TestImageShare(Engine::ISocialLogin& social, SharePlatform platform) {
    Engine::Log::Info(std::string("Running ") + SharePlatformName(platform) + " share test");
    const auto copy = Engine::AppFolders::PersistentDataPath() / "testimage.png";
    if (!CopyTestFile(Engine::AppFolders::StreamingAssetsPath() / "testimage.png", copy)) return;
    ShareLocalImage(social, platform, copy.string(), "testimage.png", "This is a test image from Purrloft",
                    "#whiskaro", [](ShareResult result, const std::string& message) {
                        Engine::Log::Info(std::string("Share image result = ") + ShareResultName(result) +
                                          ", with message " + message);
                    });
}

} // namespace Tarnwick
