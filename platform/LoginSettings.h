#pragma once
// The build's login settings: local saving and the save versions that drive the save upgrades. The
// values are authored with the build (its settings file); these defaults are the development build's.

#include <cstdint>

#include "engine/io/JsonRecord.h"

namespace Tarnwick {

struct LoginSettings {
    bool SaveLocally = false; // keep the world in "WorldInstance.json" and skip the server login
    bool AutomaticallyStartNewGameForNewUser = true;
    std::int64_t SAVE_VERSION_SPEC = 1;    // the save version this build writes
    std::int64_t MINIMUM_SAVE_VERSION = 1; // a world below it is started anew on upgrade
    std::int32_t BuildNumber = 1;
    bool ShouldDownloadDLC = false;
    ROOSTEL_RECORD(LoginSettings, SaveLocally, AutomaticallyStartNewGameForNewUser, SAVE_VERSION_SPEC,
                   MINIMUM_SAVE_VERSION, BuildNumber, ShouldDownloadDLC)
};

} // namespace Tarnwick
