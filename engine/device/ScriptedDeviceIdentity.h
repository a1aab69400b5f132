#pragma once
// Device identity for tests: every answer is a public field the test sets.

#include "engine/device/IDeviceIdentity.h"

namespace Engine {

class ScriptedDeviceIdentity : public IDeviceIdentity {
public:
    std::string deviceId = "test-device-0001";
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::string manufacturer;
    std::string model = "Test Device";

    std::string DeviceUniqueIdentifier() const override { return deviceId; }
    RuntimePlatform Platform() const override { return platform; }
    std::string Manufacturer() const override { return manufacturer; }
    std::string Model() const override { return model; }
};

} // namespace Engine
