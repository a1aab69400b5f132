#pragma once
// The language the device's user has chosen for the system.

#include "engine/device/SystemLanguage.h"

namespace Engine {

class IDeviceLanguage {
public:
    virtual ~IDeviceLanguage() = default;
    virtual SystemLanguage GetSystemLanguage() const = 0;
};

} // namespace Engine
