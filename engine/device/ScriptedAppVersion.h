#pragma once
// Application version for tests: the answer is a public field.

#include "engine/device/IAppVersion.h"

namespace Engine {

class ScriptedAppVersion : public IAppVersion {
public:
    std::string version = "0.0.0-test";
    std::string GetVersion() const override { return version; }
};

} // namespace Engine
