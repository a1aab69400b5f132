#pragma once
// A content server in miniature for bundle-manager tests: bundle source folders written to a temporary
// folder, packed with the real packer and served by a scripted HTTP client; persistent and
// streaming-assets folders point into the same temporary folder.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/bundle/BundleCaches.h"
#include "engine/bundle/BundlePacker.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/PngCodec.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/RoutineHost.h"
#include "shared/ScriptedHttpClient.h"
#include "shared/bundles/AssetBundleManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace TestSupport {

class BundleFixture : public FrameFixture {
public:
    using Manager = Tarnwick::Extensions::Managers::AssetBundleManager;
    using FolderFiles = std::map<std::string, std::string>; // file name -> contents

protected:
    static constexpr const char* Base = "https://content.test/AssetBundles/Android";
    static std::string Url(const std::string& name) { return std::string(Base) + "/" + name; }
    // A real PNG file of that size, for sprites and textures.
    static std::string Png(int width, int height) {
        auto bytes = Engine::PngCodec::Encode(Engine::RgbaImage(width, height));
        return std::string(bytes->begin(), bytes->end());
    }

    void SetUp() override {
        FrameFixture::SetUp();
        Engine::BundleCaches::Reset();
        Engine::AppFolders::SetPersistentDataPath(dir.Path() / "persistent");
        Engine::AppFolders::SetStreamingAssetsPath(dir.Path() / "streaming");
        manager = std::make_unique<Manager>();
        manager->Initialize(http);
    }
    void TearDown() override {
        host.StopAllRoutines();
        manager.reset();
        FrameFixture::TearDown();
        Engine::BundleCaches::Reset();
    }

    // Packs `bundles` (id -> files) into `output` and answers the packed bytes by file name.
    std::map<std::string, std::string> Pack(const std::map<std::string, FolderFiles>& bundles,
                                            const std::filesystem::path& output) {
        const auto source = dir.Path() / ("source-" + std::to_string(++_packs));
        std::filesystem::create_directories(source);
        for (const auto& [id, files] : bundles) {
            std::filesystem::create_directories(source / id);
            for (const auto& [name, contents] : files)
                Engine::Files::WriteTextAtomic(source / id / name, contents);
        }
        std::string error;
        auto listing = Engine::BundlePacker::PackAll(source, output, "Android", &error);
        EXPECT_TRUE(listing.has_value()) << error;
        std::map<std::string, std::string> packed;
        for (const auto& entry : std::filesystem::directory_iterator(output)) {
            packed[entry.path().filename().string()] = *Engine::Files::ReadText(entry.path());
        }
        return packed;
    }

    // Packs and serves every bundle and the manifest at Url(name).
    void Publish(const std::map<std::string, FolderFiles>& bundles) {
        for (const auto& [name, bytes] :
             Pack(bundles, dir.Path() / ("served-" + std::to_string(++_served)))) {
            http.Reply(Url(name), bytes);
        }
    }

    // Runs the manifest registration from the server to its end; answers the completion's flag.
    bool RegisterManifest(bool autoLoadAssets = false) {
        bool done = false, success = false;
        host.StartRoutine(manager->RegisterBundleManifestFromUrl(
            "https://content.test/AssetBundles/[BUILD_TARGET]/[BUILD_TARGET]", autoLoadAssets,
            [&](bool ok) { done = true, success = ok; }, true));
        RunUntil([&] { return done; });
        EXPECT_TRUE(done);
        return success;
    }

    static void RunUntil(const std::function<bool()>& condition, int maxFrames = 30) {
        for (int i = 0; i < maxFrames && !condition(); ++i)
            RunFrames(1);
    }

    LogCapture log;
    TempDir dir;
    ScriptedHttpClient http;
    std::unique_ptr<Manager> manager;
    Engine::RoutineHost host;

private:
    int _packs = 0;
    int _served = 0;
};

} // namespace TestSupport
