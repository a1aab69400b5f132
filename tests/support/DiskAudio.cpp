/*
 * Points the sound driver at a temporary file through two environment variables, then measures
 * loudness by reading that file again from the start. The constructor must run before the sound
 * device is opened, because that is when the driver reads the variables. The listening methods
 * keep no position of their own: they compare sample counts taken from the file's size.
 */
#include "support/DiskAudio.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace TestSupport {
namespace {

constexpr const char* kDriver = "SDL_AUDIODRIVER";
constexpr const char* kTarget = "SDL_DISKAUDIOFILE";
// The file lags the mix by the stream's buffer and the device buffer in flight, well under these.
constexpr std::size_t kListenSamples = 16384;
constexpr std::size_t kRecentSamples = 4096;

// Copies the value, since a later setenv may invalidate getenv's pointer; nullopt keeps unset
// apart from set but empty.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

} // namespace

DiskAudio::DiskAudio()
    : _file(_dir.Path() / "heard.raw"), _driver(Variable(kDriver)), _target(Variable(kTarget)) {
    ::setenv(kDriver, "disk", 1);
    ::setenv(kTarget, _file.c_str(), 1);
}

DiskAudio::~DiskAudio() {
    Restore(kDriver, _driver);
    Restore(kTarget, _target);
}

std::vector<std::int16_t> DiskAudio::Heard() const {
    std::ifstream in(_file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An odd last byte, half of a sample still being written, is dropped: 5 bytes give 2 samples.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
}

int DiskAudio::LoudestSince(std::size_t first) const {
    const std::vector<std::int16_t> samples = Heard();
    int loudest = 0;
    // A `first` at or past the end gives 0, and widening to int lets -32768 count as 32768.
    for (std::size_t i = first; i < samples.size(); ++i)
        loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    return loudest;
}

std::size_t DiskAudio::HeardCount() const {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(_file, error);
    // A file that does not exist yet counts as nothing heard.
    return error ? 0 : static_cast<std::size_t>(bytes / 2);
}

int DiskAudio::LoudestOfWhatFollows() const {
    const std::size_t from = HeardCount();
    std::size_t now = from;
    if (!Within([&] { return (now = HeardCount()) >= from + kListenSamples; })) return -1;
    // From 10000 samples the wait ends at 26384 or later, and listening starts at 22288 or later,
    // past what was in flight at the call.
    return LoudestSince(now - kRecentSamples);
}

bool DiskAudio::Within(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace TestSupport
