/*
 * Makes a uniquely named folder and removes it again on destruction.
 */
#include "support/TempDir.h"

#include <atomic>
#include <random>
#include <string>
#include <system_error>

#include <unistd.h>

namespace TestSupport {

TempDir::TempDir() {
    // The counter separates folders within one process, the process id those of programs running
    // together, and the random number leftovers under a reused id.
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    _path =
        std::filesystem::temp_directory_path() / ("roostel-test-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(counter++) + "-" + std::to_string(device()));
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace TestSupport
