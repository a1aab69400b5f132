// The running main scene, built by the whole game from its scene file and templates, drawn off-screen
// at the phone's 1080 x 1920 by the frame renderer: DemoWorld with its guests copied to 3, 30 and 150
// (the same nests, plants, HUD and markers). Goals: 3 guests under 6 ms and within 2.5 times the
// anchor; 150 guests under 16.7 ms; under 0.08 ms per extra guest.
//   CoveredFillAnchor: a clear and one unblended fill of the rectangles (runs of rows) that the
//   drawn frame covers, the least any drawing of those pixels can cost.
// Run on one core (taskset -c 0) with --benchmark_repetitions and read the medians.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/GameMachine.h"
#include "engine/render/Screen.h"
#include "engine/window/FrameRenderer.h"
#include "engine/window/OffscreenTarget.h"

namespace {

using namespace BenchGame;

constexpr int kSettleFrames = 120; // two seconds of game for the guests to reach their places

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// DemoWorld with its guests repeated in turn up to `guests`, each with an id of its own.
std::string WorldWithGuests(int guests) {
    std::string world = ReadText(ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json");
    const std::size_t open = world.find('[', world.find("\"BirdInstances\""));
    std::size_t close = open;
    std::vector<std::string> birds;
    for (int depth = 0, from = 0;; ++close) {
        const char c = world[close];
        if (c == '{' && depth++ == 0) from = static_cast<int>(close);
        if (c == '}' && --depth == 0)
            birds.push_back(world.substr(static_cast<std::size_t>(from), close + 1 - from));
        if (c == ']' && depth == 0) break;
    }
    std::string items;
    for (int i = 0; i < guests; ++i) {
        std::string bird = birds[static_cast<std::size_t>(i) % birds.size()];
        const std::size_t id = bird.find("\"InstanceID\": \"") + 15;
        char serial[16];
        std::snprintf(serial, sizeof serial, "%012x", i + 1);
        bird.replace(id + 24, 12, serial); // the last group of the id
        items += (i ? ",\n" : "\n") + bird;
    }
    return world.substr(0, open + 1) + items + "\n" + world.substr(close);
}

// The game launched on a machine of its own from that world, settled, and a renderer for its frames.
class RunningWorld {
public:
    explicit RunningWorld(int guests)
        : _machine(std::filesystem::temp_directory_path() /
                   ("roostel-world-bench-" + std::to_string(getpid()))) {
        const std::filesystem::path world = std::filesystem::temp_directory_path() /
                                            ("roostel-world-bench-" + std::to_string(getpid()) + ".json");
        std::ofstream(world) << WorldWithGuests(guests);
        _ready = _machine.Started() && _machine.Launch(Pacing::WokenByWork, world).has_value();
        std::filesystem::remove(world);
        if (!_ready) return;
        int frames = 0;
        Machine::RunUntil([&] { return frames >= kSettleFrames; }, Pacing::WokenByWork,
                          Clock::now() + kGiveUpAfter, frames);
        _target = std::make_unique<Engine::OffscreenTarget>(Engine::Screen::GetWidth(),
                                                            Engine::Screen::GetHeight());
        _renderer = std::make_unique<Engine::FrameRenderer>(_target->GetRenderer(), TheProcess().GetFont(),
                                                            _target->GetSurface());
        _ready = _target->IsValid();
    }

    bool IsReady() const { return _ready; }
    SDL_Renderer* GetSdl() const { return _target->GetRenderer(); }
    void Draw() {
        _renderer->DrawFrame();
        SDL_RenderFlush(_target->GetRenderer());
    }

private:
    Machine _machine;
    bool _ready = false;
    std::unique_ptr<Engine::OffscreenTarget> _target;
    std::unique_ptr<Engine::FrameRenderer> _renderer;
};

void WorldFrame(benchmark::State& state) {
    TheProcess();
    RunningWorld world(static_cast<int>(state.range(0)));
    if (!world.IsReady()) return state.SkipWithError("the world did not start");
    world.Draw(); // uploads and glyph pictures, as any frame after the first
    for (auto _ : state)
        world.Draw();
}

// The drawn frame's pixels that differ from its first pixel's colour (the sky at the top corner, or the
// HUD's edge), as runs of rows merged while they keep their extent.
std::vector<SDL_Rect> CoveredRectangles(SDL_Renderer* sdl, Uint32 background) {
    const int width = Engine::Screen::GetWidth(), height = Engine::Screen::GetHeight();
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    std::vector<SDL_Rect> done, open;
    for (int y = 0; y < height; ++y) {
        std::vector<SDL_Rect> runs;
        for (int x = 0; x < width;) {
            if (pixels[static_cast<std::size_t>(y) * width + x] == background) {
                ++x;
                continue;
            }
            int end = x;
            while (end < width && pixels[static_cast<std::size_t>(y) * width + end] != background)
                ++end;
            runs.push_back({x, y, end - x, 1});
            x = end;
        }
        std::vector<SDL_Rect> next;
        for (SDL_Rect run : runs) {
            bool grown = false;
            for (SDL_Rect& rect : open) {
                if (rect.x == run.x && rect.w == run.w && rect.h > 0) {
                    ++rect.h;
                    next.push_back(rect);
                    rect.h = 0; // taken
                    grown = true;
                    break;
                }
            }
            if (!grown) next.push_back(run);
        }
        for (const SDL_Rect& rect : open)
            if (rect.h > 0) done.push_back(rect);
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

void CoveredFillAnchor(benchmark::State& state) {
    TheProcess();
    RunningWorld world(static_cast<int>(state.range(0)));
    if (!world.IsReady()) return state.SkipWithError("the world did not start");
    world.Draw();
    SDL_Renderer* sdl = world.GetSdl();
    Uint32 background = 0;
    SDL_Rect corner{Engine::Screen::GetWidth() - 1, Engine::Screen::GetHeight() / 2, 1, 1};
    SDL_RenderReadPixels(sdl, &corner, SDL_PIXELFORMAT_ARGB8888, &background, 4);
    const std::vector<SDL_Rect> rects = CoveredRectangles(sdl, background);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 40, 60, 120, 255);
        SDL_RenderClear(sdl);
        SDL_SetRenderDrawColor(sdl, 120, 80, 60, 255);
        SDL_RenderFillRects(sdl, rects.data(), static_cast<int>(rects.size()));
        SDL_RenderFlush(sdl);
    }
    state.counters["rectangles"] = static_cast<double>(rects.size());
}

void Guests(benchmark::internal::Benchmark* bench) {
    bench->ArgName("guests")->Arg(3)->Arg(30)->Arg(150)->Unit(benchmark::kMillisecond);
}
BENCHMARK(WorldFrame)->Apply(Guests);
BENCHMARK(CoveredFillAnchor)->Arg(3)->ArgName("guests")->Unit(benchmark::kMillisecond);

} // namespace
