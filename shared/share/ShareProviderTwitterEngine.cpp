/*
 * Records the details of a share for an existing file and turns its path into a file address,
 * without contacting any service.
 */
#include "shared/share/ShareProviderTwitterEngine.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace Tarnwick {

bool ShareProviderTwitterEngine::ShareLocalImage(const std::string& filePath,
                                                 const std::string& /*fileDisplayName*/,
                                                 const std::string& message, const std::string& hashTag,
                                                 ShareResultCallback callback) {
    _resultCallback = std::move(callback);
    if (!Engine::Files::Exists(filePath)) return false;
    _shareImagePath = "file://" + std::filesystem::absolute(filePath).string();
    Engine::Log::Info("filepath: " + _shareImagePath);
    _message = message;
    _hashTag = hashTag;
    return true;
}

} // namespace Tarnwick
