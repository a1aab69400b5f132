#pragma once
// Who and what the device is: its unique identifier, the platform it runs on and its maker and model.

#include <string>
#include <string_view>

namespace Engine {

enum class RuntimePlatform { Desktop, Android, IPhone };

class IDeviceIdentity {
public:
    virtual ~IDeviceIdentity() = default;

    // The identifier is the guest account's credential: never log it, log Masked() of it.
    virtual std::string DeviceUniqueIdentifier() const = 0;
    virtual RuntimePlatform Platform() const = 0;
    virtual std::string Manufacturer() const = 0; // "" when unknown
    virtual std::string Model() const = 0;        // "" when unknown

    // A short form that tells devices apart in a log without giving the identifier away: the first
    // four characters and the length ("3f9a…(32)").
    static std::string Masked(std::string_view identifier);
};

} // namespace Engine
