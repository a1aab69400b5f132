#pragma once
// The game as its headless executable runs, for the benchmarks: one process's SDL, font and quiet log,
// and a player's machine (data and config folders, the local platform service in this process on
// loopback) on which the whole game composition is launched up to "GameLoaded" and run frame by frame.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameComposition.h"
#include "core/services/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/device/IDeviceIdentity.h"
#include "engine/io/AppFolders.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/window/SdlSession.h"
#include "engine/window/TtfFont.h"
#include "engine/window/TtfFontMetrics.h"
#include "tools/platform-service/PlatformService.h"

namespace BenchGame {

using Clock = std::chrono::steady_clock;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr auto kGiveUpAfter = std::chrono::seconds(10);

inline double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What a process start and exit give the game: the text layer's font, a quiet log that notes
// "GameLoaded", and engine state cleared between launches.
class Process {
public:
    Process() : _font(std::make_shared<Engine::TtfFont>()) {
        if (_session.IsReady() && _font->IsValid()) Engine::TtfFontMetrics::InstallDefault(_font);
        Engine::Log::SetConsoleEnabled(false);
        _sink = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& message) {
            if (level == Engine::LogLevel::Info && message == "GameLoaded") loaded = true;
        });
    }
    ~Process() {
        Engine::Log::RemoveSink(_sink);
        Engine::Log::SetConsoleEnabled(true);
    }

    static void Clear() {
        Engine::MainThreadQueue::Main().Discard();
        Engine::SceneRegistry::Instance().Reset();
        Engine::FrameLoop::Reset();
        Engine::UtcClock::UseSystemClock();
        Engine::Application::Reset();
        Quillmere::AudioManager::ResetSharedState();
    }

    const std::shared_ptr<Engine::TtfFont>& GetFont() const { return _font; }

    std::atomic<bool> loaded{false};

private:
    Engine::SdlSession _session{Engine::SdlSession::Mode::Offscreen};
    std::shared_ptr<Engine::TtfFont> _font;
    Engine::Log::SinkToken _sink = 0;
};

inline Process& TheProcess() {
    static Process process;
    return process;
}

// What one start took.
struct StartFigures {
    double wallSeconds = 0;
    double processCpuSeconds = 0;
    double mainCpuSeconds = 0;
    int frames = 0;
};

// How the loop waits between frames: as the headless game does, or (the anchor) as it did before,
// sleeping until the next frame is due whatever arrives.
enum class Pacing { WokenByWork, SleepToNextFrame };

// A player's machine: its data and config folders, and the service that holds its account.
class Machine {
public:
    explicit Machine(const std::filesystem::path& folder)
        : _folder(Emptied(folder)), _service(Options(_folder)) {
        Engine::AppFolders::SetPersistentDataPath(_folder / "data");
        Engine::AppFolders::SetConfigPath(_folder / "config");
        _started = _service.Start();
    }
    ~Machine() {
        _game.reset();
        Process::Clear();
        _service.Stop();
        std::filesystem::remove_all(_folder);
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    bool Started() const { return _started; }
    Quillmere::GameComposition& Game() { return *_game; }

    // One launch of the game up to "GameLoaded", timed from the composition's making, from the saved
    // `world` when one is given; the previous launch ends first. Nothing when it did not get there in
    // time.
    std::optional<StartFigures> Launch(Pacing pacing, const std::filesystem::path& world = {}) {
        _game.reset();
        Process::Clear();
        TheProcess().loaded = false;
        const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID),
                     main = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const auto start = Clock::now();
        Quillmere::GameComposition::Options options;
        options.serverUrl = _service.Address();
        options.assetsFolder = Engine::AppFolders::ResourcesPath().parent_path();
        options.unattended = true;
        options.world = world;
        _game = std::make_unique<Quillmere::GameComposition>(options);
        _game->Start();
        StartFigures figures;
        if (!RunUntil([] { return TheProcess().loaded.load(); }, pacing, start + kGiveUpAfter,
                      figures.frames))
            return std::nullopt;
        figures.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        figures.processCpuSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process;
        figures.mainCpuSeconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main;
        return figures;
    }

    // After a first start: a pause saves the world on the service, as a player leaving the game would.
    bool StoreWorld() {
        const auto& device = _game->Project().Resolve<Engine::IDeviceIdentity>();
        const std::vector<std::int64_t> users =
            _service.Store().UsersOfDevice(device.DeviceUniqueIdentifier());
        if (users.size() != 1) return false;
        const std::int64_t user = users.front();
        Engine::Application::SetPaused(true);
        int frames = 0;
        const bool stored = RunUntil([&] { return _service.Store().LoadWorld(user).has_value(); },
                                     Pacing::WokenByWork, Clock::now() + kGiveUpAfter, frames);
        Engine::Application::SetPaused(false);
        return stored;
    }

    // Frames as the headless game runs them until `done`, at most until `giveUp`.
    template <class Done>
    static bool RunUntil(Done done, Pacing pacing, Clock::time_point giveUp, int& frames) {
        const auto frameLength =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFrameSeconds));
        auto nextFrame = Clock::now();
        for (;;) {
            Engine::FrameLoop::RunFrame(kFrameSeconds);
            ++frames;
            if (done()) return true; // timed to the frame that got there, not the wait after it
            if (Clock::now() > giveUp) return false;
            nextFrame += frameLength;
            if (pacing == Pacing::SleepToNextFrame)
                std::this_thread::sleep_until(nextFrame);
            else if (Engine::MainThreadQueue::Main().WaitForWork(nextFrame))
                nextFrame = Clock::now();
        }
    }

private:
    static std::filesystem::path Emptied(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }
    static Tools::PlatformService::Options Options(const std::filesystem::path& folder) {
        Tools::PlatformService::Options options;
        options.dataDir = folder / "service";
        options.contentDir = ROOSTEL_CONTENT_DIR;
        return options;
    }

    std::filesystem::path _folder;
    Tools::PlatformService _service;
    bool _started = false;
    std::unique_ptr<Quillmere::GameComposition> _game;
};

} // namespace BenchGame
