// The game's start-up as the headless executable runs it, against the local platform service in this
// process on loopback: wall time from making the composition to "GameLoaded" (goals: a first start,
// with a fresh data folder and account, under 120 ms; a returning start, on the same folder again,
// under 90 ms). Between frames the loop waits as the headless game does: until the next frame is due
// or work is posted for the main thread. Medians over the repetitions; the CPU counters are of the
// whole process (the service and the HTTP workers too) and of the main thread.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "bench/GameMachine.h"

namespace {

using namespace BenchGame;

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
