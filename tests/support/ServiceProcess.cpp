/*
 * Forks the service with its standard output on a pipe and takes the first line it prints as its
 * address. The constructor blocks until that line or the end of the output comes.
 */
#include "support/ServiceProcess.h"

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

ServiceProcess::ServiceProcess(const char* binary, const std::filesystem::path& data,
                               const std::filesystem::path& content) {
    int out[2];
    if (pipe(out) != 0) return;
    _child = fork();
    if (_child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(binary, binary, "--port", "0", "--data", data.c_str(), "--content", content.c_str(), nullptr);
        // If exec fails, _exit ends the child without running the test program's exit handlers or
        // flushing its copied buffers.
        _exit(127);
    }
    // Unless the parent drops its write end, fgets would never see the end of output from a child
    // that died silently.
    close(out[1]);
    _lines = fdopen(out[0], "r");
    char first[256] = {};
    if (std::fgets(first, sizeof first, _lines)) _address = first;
    if (!_address.empty() && _address.back() == '\n') _address.pop_back();
}

ServiceProcess::~ServiceProcess() {
    Stop();
}

void ServiceProcess::Freeze() {
    // The guard matters because kill with pid -1 signals every process the user may signal.
    if (_child > 0) kill(_child, SIGSTOP);
}

void ServiceProcess::Thaw() {
    if (_child > 0) kill(_child, SIGCONT);
}

void ServiceProcess::Stop() {
    if (_child <= 0) return;
    kill(_child, SIGTERM);
    kill(_child, SIGCONT); // a frozen one takes the signal once it runs again
    waitpid(_child, nullptr, 0);
    _child = -1;
    if (_lines) fclose(_lines);
    _lines = nullptr;
}

} // namespace TestSupport
