// The game executable: the game in a window, or headless for CI and servers, where screenshots are
// drawn on an off-screen surface. The command line is kept stable for scripts:
//   roostel [--headless] [--frames N] [--time-scale X] [--screenshot FILE.png] [--server-url URL]
//           [--data-dir DIR] [--settings FILE] [--world FILE] [--input FILE] [--simulate-ar]
//           [--random-seed N]
//
// Frames and time. Frames before the game is under way (the main scene's start has finished, or the
// start-up has stopped to wait for the player at an error or notice) do not count toward --frames:
// the start-up waits in real time for the platform service, so those frames keep to the wall clock.
// After that each headless frame is 1/60 s of game time times --time-scale, and the game's UTC clock
// advances by the same game time, so every timer moves as in real play and N frames show the same
// game on a fast and a slow machine. Counted frames run as fast as they can, except in an open-ended
// run (neither --frames nor --input), which keeps to the wall clock. A window frame is the real time
// it took, and the game's clock moves by it times --time-scale, as headless.
//
// --screenshot writes the last frame (without --frames or --input, the first counted one).
// --settings names the build's settings (JSON); without it the defaults hold. --world starts from a
// copy of that saved world, saved locally. --input runs an input script (app/InputScript.h) from the
// first frame; a headless run with one ends once the script has ended and its --frames have passed.
// A script's step that cannot complete ends the run with exit code 3 and its line on stderr.
// --random-seed seeds the game's random draws once the main scene runs, so that a scripted play repeats.
//
// Headless nobody is at the screen, so the privacy terms of a new account are accepted, and an
// account of the device chosen, on the player's behalf; an input script in a window drives the dialog.

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/FramePacer.h"
#include "app/GameComposition.h"
#include "app/InputScript.h"
#include "app/InputScriptRunner.h"
#include "app/LaunchOptions.h"
#include "core/data/GameConstants.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/ar/SimulatedARTracking.h"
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

using Quillmere::FramePacer;
using Quillmere::InputScript;
using Quillmere::InputScriptRunner;
using Quillmere::LaunchOptions;

constexpr int kScriptFailed = 3;

constexpr float kQuitSaveSeconds = 5.0f; // the longest a quit waits for the world's last save

std::atomic<bool> stopRequested{false};

// The first signal stops the frames, so that the world is saved; a second one ends the game at once.
void RequestStop(int signal) {
    if (stopRequested.exchange(true)) std::_Exit(128 + signal);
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
bool ReadBuildSettings(const LaunchOptions& options, Quillmere::GlobalSettings& settings) {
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

// One run of the game: the composition, its frame clock and the input script, and when to stop.
class Run {
public:
    Run(const LaunchOptions& options, std::optional<InputScript> script,
        InputScriptRunner::Screenshot screenshot)
        : _options(options), _pacer(!options.frames && !script) {
        if (script) _script = std::make_unique<InputScriptRunner>(std::move(*script), std::move(screenshot));
    }

    // The game from "LoginScene" on; false when it cannot start.
    bool Start(const Quillmere::GlobalSettings& settings) {
        Quillmere::GameComposition::Options game;
        game.globalSettings = settings;
        game.serverUrl =
            _options.serverUrl.empty() ? Quillmere::GameConstants::SERVER_URL : _options.serverUrl;
        game.assetsFolder = Engine::AppFolders::ResourcesPath().parent_path();
        game.unattended = _options.headless;
        game.world = _options.world;
        if (_options.simulateAR) {
            // The simulated device is held where the orbit camera rests, looking at the tree.
            const Engine::Vec3 eye{0.0f, 2.2f, -3.0f};
            _simulatedTracking.SetCameraPose(
                {eye, Engine::Quaternion::LookRotation(Engine::Vec3{0.0f, 1.0f, 0.0f} - eye)});
            game.arTracking = &_simulatedTracking;
        }
        // The window is heard; a headless run only on the sound driver SDL_AUDIODRIVER names.
        if (!_options.headless || std::getenv("SDL_AUDIODRIVER"))
            game.soundBundles = ROOSTEL_CONTENT_DIR "/AssetBundles/Android";
        game.credentialFolder = _options.dataDir;
        _game = std::make_unique<Quillmere::GameComposition>(std::move(game));
        _running = _game->OnMainSceneRunning.SubscribeScoped([this] {
            _pacer.StartCounting();
            // Seeded here, not at launch: the start-up before it runs on the wall clock, so the number
            // of draws made during it differs from run to run.
            if (_options.randomSeed) Engine::Random::InitState(*_options.randomSeed);
        });
        _stopped = _game->OnStartUpStopped.SubscribeScoped([this](const std::string& reason) {
            if (_pacer.IsCounting()) return;
            Engine::Log::Warning("The start-up waits for the player (" + reason +
                                 "): frames count from here");
            _pacer.StartCounting();
        });
        if (_game->Start()) return true;
        std::fprintf(stderr, "roostel: cannot start from the world %s\n", _options.world.c_str());
        return false;
    }

    // Whether to run another frame; `ends` says whether the script's end and the frames end the run.
    bool KeepRunning(bool ends) const {
        if (stopRequested || Engine::Application::IsQuitRequested() || Failed()) return false;
        if (!ends)
            return !_options.frames || !_pacer.IsCounting() || _pacer.CountedFrames() < *_options.frames;
        const bool scriptDone = !_script || _script->GetState() != InputScriptRunner::State::Running;
        const bool framesDone = _options.frames
                                    ? _pacer.IsCounting() && _pacer.CountedFrames() >= *_options.frames
                                    : _script != nullptr;
        return !(scriptDone && framesDone);
    }
    // Whether the frame about to run is the last one of --frames.
    bool IsLastFrame() const {
        return _options.frames && _pacer.IsCounting() && _pacer.CountedFrames() + 1 == *_options.frames;
    }
    void AfterFrame() {
        if (_script) _script->Step();
    }
    // The world's last save before the game ends, however the frames stopped.
    void SaveBeforeQuit() { _game->SaveBeforeQuit(kQuitSaveSeconds); }
    FramePacer& Pacer() { return _pacer; }

    // 0, or the exit code of a failed script (its line and reason on stderr).
    int ScriptResult() const {
        if (!Failed()) return 0;
        std::fprintf(stderr, "roostel: input script %s %s\n", _options.input.c_str(),
                     _script->GetFailure().c_str());
        return kScriptFailed;
    }

    ~Run() {
        _running.Reset();
        _stopped.Reset();
        _game.reset();
        Engine::SceneRegistry::Instance().Reset();
    }

private:
    bool Failed() const { return _script && _script->GetState() == InputScriptRunner::State::Failed; }

    const LaunchOptions& _options;
    FramePacer _pacer;
    std::unique_ptr<InputScriptRunner> _script;
    Engine::SimulatedARTracking _simulatedTracking;
    std::unique_ptr<Quillmere::GameComposition> _game;
    Engine::Subscription _running;
    Engine::Subscription _stopped;
};

int RunHeadless(const LaunchOptions& options, const Quillmere::GlobalSettings& settings,
                std::optional<InputScript> script) {
    Engine::SdlSession session(Engine::SdlSession::Mode::Offscreen);
    if (!session.IsReady()) Engine::Log::Warning(session.GetError());
    std::shared_ptr<Engine::TtfFont> font = OpenBuiltInFont(session);
    std::unique_ptr<Engine::OffscreenTarget> target;
    std::unique_ptr<Engine::FrameRenderer> renderer;
    Engine::Subscription draw;
    if (!options.screenshot.empty() || (script && script->Takes(InputScript::Command::Screenshot))) {
        if (!font) {
            std::fprintf(stderr, "roostel: cannot draw a screenshot without the built-in font\n");
            return 1;
        }
        target = std::make_unique<Engine::OffscreenTarget>(Engine::Screen::GetWidth(),
                                                           Engine::Screen::GetHeight());
        if (!target->IsValid()) return 1;
        renderer = std::make_unique<Engine::FrameRenderer>(target->GetRenderer(), font, target->GetSurface());
        draw = Engine::FrameLoop::OnRender.SubscribeScoped([&] { renderer->DrawFrame(); });
    }
    int code = 0;
    {
        Run run(options, std::move(script), [&](const std::string& path) {
            return target && SaveScreenshot(target->GetRenderer(), path);
        });
        if (!run.Start(settings)) return 1;
        while (run.KeepRunning(true)) {
            run.Pacer().RunHeadlessFrame();
            run.AfterFrame();
        }
        run.SaveBeforeQuit();
        code = run.ScriptResult();
        if (code == 0 && !options.screenshot.empty() &&
            !SaveScreenshot(target->GetRenderer(), options.screenshot))
            code = 1;
    }
    draw.Reset();
    Engine::FontAsset::SetDefault(nullptr);
    return code;
}

int RunWindow(const LaunchOptions& options, const Quillmere::GlobalSettings& settings,
              std::optional<InputScript> script) {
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
        Run run(options, std::move(script),
                [&](const std::string& path) { return SaveScreenshot(window.GetRenderer(), path); });
        if (!run.Start(settings)) return 1;
        while (run.KeepRunning(false)) {
            float seconds = window.PumpEvents();
            if (!run.KeepRunning(false)) break;
            const bool last = run.IsLastFrame();
            run.Pacer().RunWindowFrame(seconds);
            run.AfterFrame();
            if (!options.screenshot.empty() && last &&
                !SaveScreenshot(window.GetRenderer(), options.screenshot))
                code = 1;
            window.Present();
        }
        run.SaveBeforeQuit();
        if (int result = run.ScriptResult(); result != 0) code = result;
    }
    Engine::FontAsset::SetDefault(nullptr);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    if (int code = LaunchOptions::Parse(argc, argv, options); code != 0) return code < 0 ? 0 : code;
    std::optional<InputScript> script;
    if (!options.input.empty()) {
        std::string error;
        script = InputScript::Load(options.input, error);
        if (!script) {
            std::fprintf(stderr, "roostel: %s\n", error.c_str());
            return LaunchOptions::kUsageError;
        }
    }
    if (!options.screenshot.empty() && !options.frames && !script) options.frames = 1;

    if (!options.dataDir.empty()) Engine::AppFolders::SetPersistentDataPath(options.dataDir);
    Engine::Time::SetTimeScale(options.timeScale);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    Quillmere::GlobalSettings settings;
    if (!ReadBuildSettings(options, settings)) return 1;
    try {
        return options.headless ? RunHeadless(options, settings, std::move(script))
                                : RunWindow(options, settings, std::move(script));
    } catch (const std::invalid_argument& error) { // a setting the game cannot start with
        std::fprintf(stderr, "roostel: %s\n", error.what());
        return 1;
    }
}
