#pragma once
// The social platforms an image can be shared to, the outcomes of a share, and the callback that
// reports them.

#include <cstdint>
#include <functional>
#include <string>

namespace Tarnwick {

enum class SharePlatform : std::int32_t { Facebook = 0, Twitter = 1, Instagram = 2, Native = 3 };

enum class ShareResult : std::int32_t {
    Success = 0,
    Cancelled = 1,
    SourceFileError = 2,
    ServerPostError = 3,
    ServerResponseError = 4,
    InvalidProvider = 5,
    LogInError = 6,
};

using ShareResultCallback = std::function<void(ShareResult, const std::string& message)>;

const char* SharePlatformName(SharePlatform platform);
const char* ShareResultName(ShareResult result);

} // namespace Tarnwick
