// The game executable. For now it runs the frame loop; the command line is kept stable for scripts:
//   roostel [--headless] [--frames N] [--time-scale X] [--screenshot FILE.png] [--server-url URL]
//           [--data-dir DIR] [--settings FILE]

#include <atomic>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/AppFolders.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneRegistry.h"

namespace {

constexpr int kUsageError = 2;
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames; // run until stopped when absent
    float timeScale = 1.0f;
    std::string dataDir;
    std::string screenshot; // accepted; used once a renderer exists
    std::string serverUrl;
    std::string settings;
};

std::atomic<bool> stopRequested{false};

void RequestStop(int) {
    stopRequested = true;
}

void PrintUsage() {
    std::fputs("usage: roostel [--headless] [--frames N] [--time-scale X] [--screenshot FILE.png]\n"
               "               [--server-url URL] [--data-dir DIR] [--settings FILE]\n",
               stderr);
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "roostel: %s\n", message.c_str());
    PrintUsage();
    return kUsageError;
}

// Parses the command line; returns 0 when it is good, otherwise the exit code.
int Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            PrintUsage();
            return -1;
        }
        bool takesValue = flag == "--frames" || flag == "--time-scale" || flag == "--screenshot" ||
                          flag == "--server-url" || flag == "--data-dir" || flag == "--settings";
        if (!takesValue) return UsageError("unknown option '" + std::string(flag) + "'");
        if (i + 1 >= argc) return UsageError("option '" + std::string(flag) + "' needs a value");
        std::string_view value = argv[++i];
        if (flag == "--frames") {
            std::int64_t frames = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
            if (error != std::errc() || end != value.data() + value.size() || frames < 0) {
                return UsageError("--frames needs a whole number of frames, not '" + std::string(value) +
                                  "'");
            }
            options.frames = frames;
        } else if (flag == "--time-scale") {
            float scale = 0.0f;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
            if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(scale) ||
                scale < 0.0f) {
                return UsageError("--time-scale needs a number of at least 0, not '" + std::string(value) +
                                  "'");
            }
            options.timeScale = scale;
        } else if (flag == "--data-dir") {
            if (value.empty()) return UsageError("--data-dir needs a folder");
            options.dataDir = value;
        } else if (flag == "--screenshot") {
            options.screenshot = value;
        } else if (flag == "--server-url") {
            options.serverUrl = value;
        } else {
            options.settings = value;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (int code = Parse(argc, argv, options); code != 0) return code < 0 ? 0 : code;

    if (!options.dataDir.empty()) Engine::AppFolders::SetPersistentDataPath(options.dataDir);
    if (!options.screenshot.empty())
        Engine::Log::Warning("There is no renderer yet: --screenshot is ignored");
    Engine::Time::SetTimeScale(options.timeScale);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    // Without a window backend yet, a windowed run behaves as a headless one: frames as fast as
    // possible, each a fixed 1/60 s.
    for (std::int64_t frame = 0; !stopRequested && (!options.frames || frame < *options.frames); ++frame) {
        Engine::FrameLoop::RunFrame(kHeadlessFrameSeconds);
    }

    Engine::SceneRegistry::Instance().Reset();
    return 0;
}
