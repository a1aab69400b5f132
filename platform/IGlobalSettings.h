#pragma once
// What the platform client reads of the game's build settings. The advertising ids and tokens are
// settings of the build, never built into the code.

#include <string>

#include "engine/device/SystemLanguage.h"

namespace Tarnwick {

class IGlobalSettings {
public:
    virtual ~IGlobalSettings() = default;

    virtual bool SimulateIOSBuild() const = 0; // treat this build as an iOS build
    virtual bool OverrideLanguage() const = 0; // use Language() instead of the device language
    virtual void SetOverrideLanguage(bool value) = 0;
    virtual Engine::SystemLanguage Language() const = 0;
    virtual void SetLanguage(Engine::SystemLanguage value) = 0;
    virtual std::string FyberAndroidAppID() const = 0;
    virtual std::string FyberAndroidSecurityToken() const = 0;
    virtual std::string FyberIOSAppID() const = 0;
    virtual std::string FyberIOSSecurityToken() const = 0;
    virtual std::string FyberAmazonAppID() const = 0;
    virtual std::string FyberAmazonSecurityToken() const = 0;
    // The build number the version gates and the content-version choice compare with.
    virtual int BuildNumber() const = 0;
};

} // namespace Tarnwick
