#pragma once
// Network reachability of the desktop build: reachable when a network interface is up. Loopback counts
// only when `loopbackCounts` is set, which a build talking to a service on this machine asks for.

#include "engine/device/INetworkReachability.h"

namespace Engine {

class DesktopNetworkReachability : public INetworkReachability {
public:
    explicit DesktopNetworkReachability(bool loopbackCounts = false) : _loopbackCounts(loopbackCounts) {}
    bool IsNetworkReachable() const override;

private:
    bool _loopbackCounts;
};

} // namespace Engine
