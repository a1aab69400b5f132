// The game's start-up as the headless executable runs it, against the local platform service in this
// process on loopback: wall time from making the composition to "GameLoaded" (goals: a first start,
// with a fresh data folder and account, under 120 ms; a returning start, on the same folder again,
// under 90 ms). Between frames the loop waits as the headless game does: until the next frame is due
// or work is posted for the main thread. Medians over the repetitions; the CPU counters are of the
// whole process (the service and the HTTP workers too) and of the main thread.

#include <benchmark/benchmark.h>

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

#include <unistd.h>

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

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr auto kGiveUpAfter = std::chrono::seconds(10);

double CpuSeconds(clockid_t clock) {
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

    std::atomic<bool> loaded{false};

private:
    Engine::SdlSession _session{Engine::SdlSession::Mode::Offscreen};
    std::shared_ptr<Engine::TtfFont> _font;
    Engine::Log::SinkToken _sink = 0;
};

Process& TheProcess() {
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

    // One launch of the game up to "GameLoaded", timed from the composition's making; the previous
    // launch ends first. Nothing when it did not get there in time.
    std::optional<StartFigures> Launch(Pacing pacing) {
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

    // The headless game's loop: a frame of 1/60 s, then a wait until the next is due (or work is posted).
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

    std::filesystem::path _folder;
    Tools::PlatformService _service;
    bool _started = false;
    std::unique_ptr<Quillmere::GameComposition> _game;
};

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / ("roostel-startup-bench-" + std::to_string(getpid()));
}

Pacing PacingOf(const benchmark::State& state) {
    return state.range(0) ? Pacing::WokenByWork : Pacing::SleepToNextFrame;
}

void Report(benchmark::State& state, const StartFigures& figures) {
    state.SetIterationTime(figures.wallSeconds);
    state.counters["process_cpu_ms"] = figures.processCpuSeconds * 1e3;
    state.counters["main_cpu_ms"] = figures.mainCpuSeconds * 1e3;
    state.counters["frames"] = figures.frames;
}

// Each start on a machine of its own: no data folder, no account on the service.
void FirstStart(benchmark::State& state) {
    TheProcess();
    for (auto _ : state) {
        Machine machine(BenchFolder());
        if (!machine.Started()) return state.SkipWithError("the platform service did not start");
        std::optional<StartFigures> figures = machine.Launch(PacingOf(state));
        if (!figures) return state.SkipWithError("the first start never reached GameLoaded");
        Report(state, *figures);
    }
}

// The same machine again and again, after a first start that stored its world on the service.
void ReturningStart(benchmark::State& state) {
    TheProcess();
    Machine machine(BenchFolder());
    if (!machine.Started()) return state.SkipWithError("the platform service did not start");
    if (!machine.Launch(Pacing::WokenByWork) || !machine.StoreWorld())
        return state.SkipWithError("the first start did not reach GameLoaded and store its world");
    for (auto _ : state) {
        std::optional<StartFigures> figures = machine.Launch(PacingOf(state));
        if (!figures) return state.SkipWithError("a returning start never reached GameLoaded");
        Report(state, *figures);
    }
}

// woken:1 is the game's loop (the goals); woken:0 is the anchor.
void Starts(benchmark::internal::Benchmark* bench) {
    bench->ArgName("woken")->Arg(1)->Arg(0)->UseManualTime()->Iterations(1)->Repetitions(15)->Unit(
        benchmark::kMillisecond);
}
BENCHMARK(FirstStart)->Apply(Starts);
BENCHMARK(ReturningStart)->Apply(Starts);

} // namespace
