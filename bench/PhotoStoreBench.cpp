// The photo store's two costs on the main thread: the reload of 100 stored 512 x 512 photos at a
// main-scene start, and the JPEG encoding of one photo at quality 100 when it is taken.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/services/PrioritizedStartManager.h"
#include "core/startup/LocalSaveManager.h"
#include "engine/base/Log.h"
#include "engine/io/AppFolders.h"
#include "engine/render/Texture.h"
#include "engine/runtime/MainThreadQueue.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "world/managers/WorldManager.h"

namespace {

using namespace Quillmere;

// Photos are written to a temporary folder through one Store, which is then dropped; each timed
// pass builds a new Store that has to load them again. The encoding benchmark needs no store and
// compresses the same generated picture. The data path must be set before a Store saves or loads.
Engine::Texture Photo() {
    Engine::Texture texture(512, 512);
    // The mask keeps blue within 0 to 1: at x = 300, y = 20 the XOR is 312, masked to 56, about
    // 0.22.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            texture.SetPixel(x, y, Engine::Colour(x / 512.0f, y / 512.0f, ((x ^ y) & 255) / 255.0f, 1.0f));
    return texture;
}

// The photo manager is declared last, so it is destroyed before the managers it was initialised
// with.
struct Store {
    WorldManager world;
    LocalSaveManager local;
    PrioritizedStartManager start;
    PhotoSaveManager photos;
    Store() { photos.Initialise(world, local, start); }
};

void ReloadHundredPhotos(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    // The process id keeps simultaneous runs out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("photo-bench-" + std::to_string(::getpid()));
    Engine::AppFolders::SetPersistentDataPath(folder);
    {
        Store writer;
        const Engine::Texture picture = Photo();
        for (int i = 0; i < 100; ++i)
            writer.photos.SaveNewPhoto("BIRD", picture, {});
        // Wait first, then drain, so that anything the writer queued for the main thread is
        // handled while this store still exists.
        writer.photos.WaitForWriterForTesting();
        Engine::MainThreadQueue::Main().Drain();
    }
    for (auto _ : state) {
        // Construction and destruction of the store count towards the measured time.
        Store reader;
        (void)reader.photos.DoPrioritizedStart();
        benchmark::DoNotOptimize(reader.photos.GetAllPhotoSprites().size());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(ReloadHundredPhotos)->Unit(benchmark::kMillisecond);

void EncodeOnePhoto(benchmark::State& state) {
    const Engine::Texture picture = Photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.EncodeToJPG(PhotoSaveManager::JPEG_QUALITY));
}
BENCHMARK(EncodeOnePhoto)->Unit(benchmark::kMillisecond);

} // namespace
