#pragma once
// Device identity of the desktop build. The identifier is derived from the machine id (so the raw
// machine id never leaves the machine) and, on a machine without one, is a random id kept in a file.

#include <filesystem>

#include "engine/device/IDeviceIdentity.h"

namespace Engine {

class DesktopDeviceIdentity : public IDeviceIdentity {
public:
    // `fallbackFile` keeps the random identifier of a machine that has no machine id.
    explicit DesktopDeviceIdentity(std::filesystem::path fallbackFile);

    std::string DeviceUniqueIdentifier() const override { return _identifier; }
    RuntimePlatform Platform() const override { return RuntimePlatform::Desktop; }
    std::string Manufacturer() const override { return ""; }
    std::string Model() const override { return _model; }

private:
    std::string _identifier;
    std::string _model;
};

} // namespace Engine
