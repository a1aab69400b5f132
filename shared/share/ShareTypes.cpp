/*
 * Turns share platforms and outcomes into fixed English names for log lines and callback messages.
 * The returned pointers refer to string literals, so callers may keep them and must not free them.
 */
#include "shared/share/ShareTypes.h"

namespace Tarnwick {

const char* SharePlatformName(SharePlatform platform) {
    switch (platform) {
    case SharePlatform::Facebook:
        return "Facebook";
    case SharePlatform::Twitter:
        return "Twitter";
    case SharePlatform::Instagram:
        return "Instagram";
    case SharePlatform::Native:
        return "Native";
    }
    // Reached only by a value outside the enumeration, such as 7 cast to SharePlatform.
    return "Unknown";
}

const char* ShareResultName(ShareResult result) {
    switch (result) {
    case ShareResult::Success:
        return "Success";
    case ShareResult::Cancelled:
        return "Cancelled";
    case ShareResult::SourceFileError:
        return "SourceFileError";
    case ShareResult::ServerPostError:
        return "ServerPostError";
    case ShareResult::ServerResponseError:
        return "ServerResponseError";
    case ShareResult::InvalidProvider:
        return "InvalidProvider";
    case ShareResult::LogInError:
        return "LogInError";
    }
    return "Unknown";
}

} // namespace Tarnwick
