#pragma once
// Application version of the desktop build: the version the build was configured with.

#include "engine/device/IAppVersion.h"

namespace Engine {

class DesktopAppVersion : public IAppVersion {
public:
    std::string GetVersion() const override;
};

} // namespace Engine
