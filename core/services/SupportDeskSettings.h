#pragma once
// The support desk's configuration values of the build, read with the game's settings.

#include <string>

#include "engine/io/JsonRecord.h"

namespace Quillmere {

struct SupportDeskSettings {
    std::string apiKey; // 32 lower-case hexadecimal digits, both platforms; a secret, never logged
    std::string domain;
    std::string androidAppId;
    std::string iosAppId;

    ROOSTEL_RECORD(SupportDeskSettings, apiKey, domain, androidAppId, iosAppId)
};

} // namespace Quillmere
