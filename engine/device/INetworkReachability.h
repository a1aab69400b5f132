#pragma once
// Whether the device has any network it could reach a server through (not whether the server answers).

namespace Engine {

class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual bool IsNetworkReachable() const = 0;
};

} // namespace Engine
