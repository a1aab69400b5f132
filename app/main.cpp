// The game executable: the game in a window, or headless for CI and servers, where --screenshot draws
// the last frame on an off-screen surface. The command line is kept stable for scripts:
//   roostel [--headless] [--frames N] [--time-scale X] [--screenshot FILE.png] [--server-url URL]
//           [--data-dir DIR] [--settings FILE]
// A screenshot without --frames is of the first frame. --settings names the build's settings (JSON);
// without it the defaults hold. Headless nobody is at the screen, so the privacy terms of a new
// account are accepted on the player's behalf.

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "app/GameComposition.h"
#include "core/data/GameConstants.h"
#include "engine/base/Log.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/FontAsset.h"
#include "engine/window/FrameRenderer.h"
#include "engine/window/GameWindow.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/Screenshot.h"
#include "engine/window/SdlSession.h"
#include "engine/window/TtfFont.h"
#include "engine/window/TtfFontMetrics.h"

namespace {

constexpr int kUsageError = 2;
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames; // run until stopped when absent
    float timeScale = 1.0f;
    std::string dataDir;
    std::string screenshot; // PNG of the last frame
    std::string serverUrl;
    std::string settings;
};

constexpr float kQuitSaveSeconds = 5.0f; // the longest a quit waits for the world's last save

std::atomic<bool> stopRequested{false};

// The first signal stops the frames, so that the world is saved; a second one ends the game at once.
void RequestStop(int signal) {
    if (stopRequested.exchange(true)) std::_Exit(128 + signal);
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

bool KeepRunning(const Options& options, std::int64_t frame) {
    return !stopRequested && !Engine::Application::IsQuitRequested() &&
           (!options.frames || frame < *options.frames);
}

bool IsLastFrame(const Options& options, std::int64_t frame) {
    return options.frames && frame + 1 == *options.frames;
}

// Writes the screenshot of what `renderer` drew; the reason for a failure is in the log.
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    if (Engine::Screenshot::SavePng(renderer, path)) return true;
    std::fprintf(stderr, "roostel: no screenshot was written to %s\n", path.c_str());
    return false;
}

// The text layer measures with the real font wherever it can, so that layout headless and in the
// window agree; without it texts fall back to fixed advances.
std::shared_ptr<Engine::TtfFont> OpenBuiltInFont(const Engine::SdlSession& session) {
    if (!session.IsReady()) return nullptr;
    auto font = std::make_shared<Engine::TtfFont>();
    if (!font->IsValid()) return nullptr;
    Engine::TtfFontMetrics::InstallDefault(font);
    return font;
}

// The build's settings from --settings; false, with the reason printed, when the file is unusable.
bool ReadBuildSettings(const Options& options, Quillmere::GlobalSettings& settings) {
    if (options.settings.empty()) return true;
    std::optional<std::string> text = Engine::Files::ReadText(options.settings);
    if (!text) {
        std::fprintf(stderr, "roostel: cannot read the settings file %s\n", options.settings.c_str());
        return false;
    }
    std::string error;
    std::optional<Quillmere::GlobalSettings> read =
        Engine::Json::FromJson<Quillmere::GlobalSettings>(*text, &error);
    if (!read) {
        std::fprintf(stderr, "roostel: the settings file %s is not valid: %s\n", options.settings.c_str(),
                     error.c_str());
        return false;
    }
    settings = *read;
    return true;
}

// The game from "LoginScene" on, against the given platform service (the built-in address without one).
std::unique_ptr<Quillmere::GameComposition> StartGame(const Options& options,
                                                      const Quillmere::GlobalSettings& settings) {
    Quillmere::GameComposition::Options game;
    game.globalSettings = settings;
    game.serverUrl = options.serverUrl.empty() ? Quillmere::GameConstants::SERVER_URL : options.serverUrl;
    game.assetsFolder = Engine::AppFolders::ResourcesPath().parent_path();
    game.unattended = options.headless;
    auto composition = std::make_unique<Quillmere::GameComposition>(std::move(game));
    composition->Start();
    return composition;
}

// Frames of a fixed 1/60 s, drawn off-screen only when a screenshot is asked for. A run of a given
// number of frames goes as fast as it can; an open-ended run (a server, `./run --headless`) keeps to
// the wall clock, so that the game's timers (the 30-second save loop) keep real time.
int RunHeadless(const Options& options, const Quillmere::GlobalSettings& settings) {
    Engine::SdlSession session(Engine::SdlSession::Mode::Offscreen);
    if (!session.IsReady()) Engine::Log::Warning(session.GetError());
    std::shared_ptr<Engine::TtfFont> font = OpenBuiltInFont(session);
    std::unique_ptr<Engine::OffscreenTarget> target;
    std::unique_ptr<Engine::FrameRenderer> renderer;
    Engine::Subscription draw;
    if (!options.screenshot.empty()) {
        if (!font) {
            std::fprintf(stderr, "roostel: cannot draw a screenshot without the built-in font\n");
            return 1;
        }
        target = std::make_unique<Engine::OffscreenTarget>(Engine::Screen::GetWidth(),
                                                           Engine::Screen::GetHeight());
        if (!target->IsValid()) return 1;
        renderer = std::make_unique<Engine::FrameRenderer>(target->GetRenderer(), font);
        draw = Engine::FrameLoop::OnRender.SubscribeScoped([&] { renderer->DrawFrame(); });
    }
    std::unique_ptr<Quillmere::GameComposition> game = StartGame(options, settings);
    const auto frameLength = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(kHeadlessFrameSeconds));
    auto nextFrame = std::chrono::steady_clock::now();
    for (std::int64_t frame = 0; KeepRunning(options, frame); ++frame) {
        Engine::FrameLoop::RunFrame(kHeadlessFrameSeconds);
        if (!options.frames) {
            nextFrame += frameLength;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    game->SaveBeforeQuit(kQuitSaveSeconds);
    int code = 0;
    if (target && !SaveScreenshot(target->GetRenderer(), options.screenshot)) code = 1;
    draw.Reset();
    game.reset();
    Engine::SceneRegistry::Instance().Reset();
    Engine::FontAsset::SetDefault(nullptr);
    return code;
}

int RunWindow(const Options& options, const Quillmere::GlobalSettings& settings) {
    Engine::SdlSession session(Engine::SdlSession::Mode::Window);
    if (!session.IsReady()) {
        std::fprintf(stderr, "roostel: %s\nroostel: with no display, run with --headless\n",
                     session.GetError().c_str());
        return 1;
    }
    std::shared_ptr<Engine::TtfFont> font = OpenBuiltInFont(session);
    if (!font) {
        std::fprintf(stderr, "roostel: the built-in font is missing (install fonts-liberation2)\n");
        return 1;
    }
    int code = 0;
    {
        Engine::GameWindow window("Roostel", font);
        if (!window.IsOpen()) return 1;
        std::unique_ptr<Quillmere::GameComposition> game = StartGame(options, settings);
        for (std::int64_t frame = 0; KeepRunning(options, frame); ++frame) {
            float seconds = window.PumpEvents();
            if (!KeepRunning(options, frame)) break;
            Engine::FrameLoop::RunFrame(seconds);
            if (!options.screenshot.empty() && IsLastFrame(options, frame) &&
                !SaveScreenshot(window.GetRenderer(), options.screenshot)) {
                code = 1;
            }
            window.Present();
        }
        game->SaveBeforeQuit(kQuitSaveSeconds);
        game.reset();
        Engine::SceneRegistry::Instance().Reset();
    }
    Engine::FontAsset::SetDefault(nullptr);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (int code = Parse(argc, argv, options); code != 0) return code < 0 ? 0 : code;
    if (!options.screenshot.empty() && !options.frames) options.frames = 1;

    if (!options.dataDir.empty()) Engine::AppFolders::SetPersistentDataPath(options.dataDir);
    Engine::Time::SetTimeScale(options.timeScale);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    Quillmere::GlobalSettings settings;
    if (!ReadBuildSettings(options, settings)) return 1;
    try {
        return options.headless ? RunHeadless(options, settings) : RunWindow(options, settings);
    } catch (const std::invalid_argument& error) { // a setting the game cannot start with
        std::fprintf(stderr, "roostel: %s\n", error.what());
        return 1;
    }
}
