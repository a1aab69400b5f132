#pragma once
// The game's command line, kept stable for scripts:
//   roostel [--headless] [--frames N] [--time-scale X] [--screenshot FILE.png] [--server-url URL]
//           [--data-dir DIR] [--settings FILE] [--world FILE] [--input FILE] [--simulate-ar]
//           [--random-seed N]

#include <cstdint>
#include <optional>
#include <string>

namespace Quillmere {

struct LaunchOptions {
    static constexpr int kUsageError = 2;

    bool headless = false;
    bool simulateAR = false;            // a stand-in device that tracks, finding the floor after a short scan
    std::optional<std::int64_t> frames; // counted from the main scene; run until stopped when absent
    float timeScale = 1.0f;
    std::string dataDir;
    std::string screenshot; // PNG of the last frame
    std::string serverUrl;
    std::string settings;
    std::string world;                       // a saved world to start from; never written
    std::string input;                       // an input script
    std::optional<std::uint32_t> randomSeed; // seeds the random draws, so that a scripted play repeats

    // Reads the command line into `options`: 0 when it is good, -1 after --help (usage printed),
    // otherwise the exit code, with the reason and the usage on stderr.
    static int Parse(int argc, char** argv, LaunchOptions& options);
    static void PrintUsage();
};

} // namespace Quillmere
