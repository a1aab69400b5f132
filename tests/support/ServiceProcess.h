#pragma once
// The local platform service's program (`binary`) on a free loopback port, keeping its data in `data`
// and serving `content`; stopped when the object goes.

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/types.h>

namespace TestSupport {

class ServiceProcess {
public:
    ServiceProcess(const char* binary, const std::filesystem::path& data,
                   const std::filesystem::path& content);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // "http://127.0.0.1:<port>"; empty when the program did not start.
    const std::string& Address() const { return _address; }

    // A frozen service still takes connections and requests, and answers none.
    void Freeze();
    void Thaw();
    void Stop();

private:
    pid_t _child = -1;
    FILE* _lines = nullptr;
    std::string _address;
};

} // namespace TestSupport
