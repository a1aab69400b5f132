#pragma once
// The disk sound driver for the life of the object: with SDL_AUDIODRIVER=disk a sound device opened
// meanwhile writes what it plays (16-bit samples, interleaved stereo) to a file in a temporary folder,
// so that a test can listen to it. The driver writes in real time, so listening waits on the wall clock,
// polling and bounded. The environment is put back at the end.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace TestSupport {

class DiskAudio {
public:
    DiskAudio();
    ~DiskAudio();
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    // Everything written so far, and its number of samples.
    std::vector<std::int16_t> Heard() const;
    std::size_t HeardCount() const;
    // The loudest sample (its magnitude) from `first` on.
    int LoudestSince(std::size_t first) const;
    // Listens until a fifth of a second more has been written, and answers the loudest sample of its
    // last part, which was surely mixed after the call; -1 when the driver writes nothing more in time.
    int LoudestOfWhatFollows() const;

    // Polls `done` until it holds or `limit` of wall clock has passed.
    static bool Within(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::milliseconds(3000));

private:
    TempDir _dir;
    std::filesystem::path _file;
    std::optional<std::string> _driver;
    std::optional<std::string> _target;
};

} // namespace TestSupport
