#pragma once
// Something that shares a locally stored image to a social network.

#include <string>

#include "shared/share/ShareTypes.h"

namespace Tarnwick {

class IShareProvider {
public:
    virtual ~IShareProvider() = default;
    // True when a share was started; the outcome (and any failure found on the way, except a missing
    // file) arrives once through `callback`.
    virtual bool ShareLocalImage(const std::string& filePath, const std::string& fileDisplayName,
                                 const std::string& message, const std::string& hashTag,
                                 ShareResultCallback callback) = 0;
    virtual bool IsLoggedInForShare() = 0;
};

} // namespace Tarnwick
