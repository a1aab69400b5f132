// platform-service [--port N] [--data DIR] [--content DIR] [--help]: the local platform service on
// 127.0.0.1.
// The first line printed is the address it listens on; SIGINT or SIGTERM stops it cleanly.

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include <pthread.h>

#include "tools/platform-service/PlatformService.h"

namespace {

constexpr const char* kUsage =
    "usage: platform-service [--port N] [--data DIR] [--content DIR] [--help]\n"
    "  --port N       the loopback port to listen on; 0 (the default) picks a free one\n"
    "  --data DIR     keeps accounts and worlds in DIR; without it nothing is kept\n"
    "  --content DIR  serves DIR as the content end point\n"
    "The first line printed is the address it listens on; SIGINT or SIGTERM stops it.\n";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Tools::PlatformService::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (flag == "--port") {
            try {
                std::size_t used = 0;
                options.port = std::stoi(value, &used);
                if (used != value.size()) return Usage();
            } catch (const std::exception&) {
                return Usage();
            }
        } else if (flag == "--data") {
            options.dataDir = value;
        } else if (flag == "--content") {
            options.contentDir = value;
        } else {
            return Usage();
        }
    }

    // Block the stop signals before any thread starts, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        Tools::PlatformService service(options);
        if (!service.Start()) return 1;
        std::cout << service.Address() << std::endl;
        int received = 0;
        sigwait(&stopSignals, &received);
        service.Stop();
        std::cout << "stopped" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "platform-service: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
