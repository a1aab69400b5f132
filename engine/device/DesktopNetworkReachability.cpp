/*
 * Walks the system's list of network interfaces and stops at the first one that is up, running and
 * not an excluded loopback. This tells whether a link exists, not whether a server answers.
 */
#include "engine/device/DesktopNetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Engine {

bool DesktopNetworkReachability::IsNetworkReachable() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return true; // cannot tell: let the server probe decide
    bool reachable = false;
    for (ifaddrs* entry = interfaces; entry != nullptr && !reachable; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        if ((flags & IFF_LOOPBACK) && !_loopbackCounts) continue;
        reachable = true;
    }
    // The list belongs to the caller, so the loop ends through its condition rather than returning
    // early.
    freeifaddrs(interfaces);
    return reachable;
}

} // namespace Engine
