#pragma once
// Prepares a share to the other network without posting it: it only remembers the picture, message
// and hash tag. Never logged in, never calls back.

#include <string>

#include "shared/share/IShareProvider.h"

namespace Tarnwick {

class ShareProviderTwitterEngine : public IShareProvider {
public:
    bool ShareLocalImage(const std::string& filePath, const std::string& fileDisplayName,
                         const std::string& message, const std::string& hashTag,
                         ShareResultCallback callback) override;
    bool IsLoggedInForShare() override { return false; }

    const std::string& SharedImagePath() const { return _shareImagePath; }

private:
    ShareResultCallback _resultCallback;
    std::string _shareImagePath; // the file's address ("file://...")
    std::string _message;
    std::string _hashTag;
};

} // namespace Tarnwick
