#pragma once
// The local platform service: a real HTTP server on 127.0.0.1 that answers the platform service's
// fifteen calls for one game key, keeps its state in a ServiceStore, and serves the content folder
// under the content end point its settings name. Logs method, path and status of each call, and the
// reason of each failed one; never headers, bodies or tokens.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tools/platform-service/ServiceStore.h"
#include "tools/platform-service/ServingLimits.h"

namespace Tools {

class PlatformService {
public:
    struct Options {
        int port = 0;                      // 0 picks a free port
        std::filesystem::path dataDir;     // empty: nothing is kept after the service stops
        std::filesystem::path contentDir;  // empty: no content is served
        std::string gameKey = "roostel";   // letters, digits, '-' and '_'
        std::function<std::int64_t()> now; // Unix seconds; empty: the system clock
        // What the settings announce, for every store: the version gates and the maintenance flag.
        float minVersion = 0.0f;
        float recommendedVersion = 0.0f;
        bool maintenance = false;
        ServingLimits serving;
        std::int64_t maxDataBytes = 0; // above 0: the database's size cap, met as a full disk
        // The public data a game record that never had any is sent with (JSON text); empty: null.
        std::string defaultPublicData;
    };
    // Larger request bodies are refused with 413; a real world is a few hundred KB.
    static constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;
    // The content version the settings announce; the content folder is served under it.
    static constexpr const char* kContentVersion = "latest";

    // Throws std::invalid_argument for a bad game key or port, std::runtime_error when the database
    // cannot be opened.
    explicit PlatformService(Options options);
    ~PlatformService();
    PlatformService(const PlatformService&) = delete;
    PlatformService& operator=(const PlatformService&) = delete;

    // Running. Start binds and serves on a background thread; false (logged) when the port cannot be
    // bound. Stop ends serving and waits for it; safe to call twice.
    bool Start();
    void Stop();
    int Port() const;
    std::string Address() const; // "http://127.0.0.1:<port>"

    ServiceStore& Store();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Tools
