#pragma once
// The entry point for sharing a local image: picks the provider for a platform, and two diagnostics.
// Only the social feed is implemented; every other platform reports InvalidProvider.

#include <filesystem>
#include <string>

#include "engine/device/ISocialLogin.h"
#include "shared/share/ShareTypes.h"

namespace Tarnwick {

class ShareProvider {
public:
    // False (after the callback heard why) when no share was started.
    static bool ShareLocalImage(Engine::ISocialLogin& social, SharePlatform platform,
                                const std::string& filePath, const std::string& fileDisplayName,
                                const std::string& message, const std::string& hashTag,
                                ShareResultCallback callback);
    static void TriggerCallback(ShareResult result, const std::string& message,
                                const ShareResultCallback& callback);

    // Diagnostics: copies "testimage.png" from the streaming-assets folder to the persistent data folder
    // and shares it; the outcome is logged.
    static void TestImageShare(Engine::ISocialLogin& social, SharePlatform platform);
    static bool CopyTestFile(const std::filesystem::path& source, const std::filesystem::path& destination);
};

} // namespace Tarnwick
