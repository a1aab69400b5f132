/*
 * Turns the command line into a LaunchOptions in one pass from left to right. Switches without a
 * value are handled first, then the known flags that take one consume the next argument, and
 * numbers are checked before they are stored. The first bad argument ends the pass through
 * UsageError, whose result Parse hands back as the exit code.
 */
#include "app/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace Quillmere {
namespace {

int UsageError(const std::string& message) {
    std::fprintf(stderr, "roostel: %s\n", message.c_str());
    LaunchOptions::PrintUsage();
    return LaunchOptions::kUsageError;
}

} // namespace

void LaunchOptions::PrintUsage() {
    std::fputs("usage: roostel [--headless] [--frames N] [--time-scale X] [--screenshot FILE.png]\n"
               "               [--server-url URL] [--data-dir DIR] [--settings FILE] [--world FILE]\n"
               "               [--input FILE] [--simulate-ar] [--random-seed N]\n",
               stderr);
}

// Fields are written as their flags are met, so after an error `options` keeps what came before
// it, and a repeated flag leaves its last value.
int LaunchOptions::Parse(int argc, char** argv, LaunchOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (flag == "--simulate-ar") {
            options.simulateAR = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            PrintUsage();
            return -1;
        }
        // Keep this list in step with the chain below: a flag named here without its own branch
        // would end up in the last else and be stored as the settings file.
        bool takesValue = flag == "--frames" || flag == "--time-scale" || flag == "--screenshot" ||
                          flag == "--server-url" || flag == "--data-dir" || flag == "--settings" ||
                          flag == "--world" || flag == "--input" || flag == "--random-seed";
        if (!takesValue) return UsageError("unknown option '" + std::string(flag) + "'");
        if (i + 1 >= argc) return UsageError("option '" + std::string(flag) + "' needs a value");
        // The next argument is taken whatever it looks like: `--screenshot --headless` names a
        // file "--headless" and leaves headless off.
        std::string_view value = argv[++i];
        if (flag == "--frames") {
            std::int64_t frames = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
            // from_chars stops at the first character that does not fit, so "12x" parses as 12 and
            // only the `end` check refuses it. "-5" parses whole and needs the sign check.
            if (error != std::errc() || end != value.data() + value.size() || frames < 0) {
                return UsageError("--frames needs a whole number of frames, not '" + std::string(value) +
                                  "'");
            }
            options.frames = frames;
        } else if (flag == "--time-scale") {
            float scale = 0.0f;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
            // from_chars also reads "inf" and "nan", and a NaN would pass the `< 0` test, hence
            // isfinite. 0 is accepted.
            if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(scale) ||
                scale < 0.0f) {
                return UsageError("--time-scale needs a number of at least 0, not '" + std::string(value) +
                                  "'");
            }
            options.timeScale = scale;
        } else if (flag == "--random-seed") {
            std::uint32_t seed = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // For an unsigned type from_chars takes no minus sign, so "-1" is an error, as is
            // 4294967296, which is out of range.
            if (error != std::errc() || end != value.data() + value.size()) {
                return UsageError("--random-seed needs a whole number from 0 to 4294967295, not '" +
                                  std::string(value) + "'");
            }
            options.randomSeed = seed;
        } else if (flag == "--data-dir") {
            if (value.empty()) return UsageError("--data-dir needs a folder");
            options.dataDir = value;
        } else if (flag == "--screenshot") {
            options.screenshot = value;
        } else if (flag == "--server-url") {
            options.serverUrl = value;
        } else if (flag == "--world") {
            options.world = value;
        } else if (flag == "--input") {
            options.input = value;
        } else {
            options.settings = value;
        }
    }
    return 0;
}

} // namespace Quillmere
