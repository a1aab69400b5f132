#pragma once
// How the local platform service serves its peers: the worker count and how long a peer may take.
// A connection holds a worker only while one whole request is answered; idle kept-open connections
// and requests still arriving, head or body, wait without one.

#include <chrono>
#include <cstddef>

namespace Tools {

struct ServingLimits {
    std::size_t workers = 8;
    std::chrono::milliseconds writeWait{2000};     // each write of a reply
    std::chrono::milliseconds requestWait{10000};  // a whole request, from its first byte to its last
    std::chrono::milliseconds keepAliveWait{2000}; // an idle connection before it is closed
    std::size_t maxHeadBytes = 64 * 1024;          // request line and headers
};

} // namespace Tools
