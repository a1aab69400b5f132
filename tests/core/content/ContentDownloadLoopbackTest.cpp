#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/content/AssetManager.h"
#include "core/content/ContentFixture.h"
#include "core/content/DLCManager.h"
#include "core/data/DataManager.h"
#include "engine/bundle/BundleCaches.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/io/CurlHttpClient.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/RoutineHost.h"
#include "support/MainQueuePump.h"
#include "tools/platform-service/PlatformService.h"

using namespace Quillmere;
using Engine::LogLevel;

namespace {} // namespace

// The content the build made, served by the local platform service, downloaded for real and read back.
TEST(ContentDownloadLoopback, StoresTheEncryptedMasterDataAndReadsItDecrypted) {
    ContentTests::ContentFolders folders;
    Engine::AppFolders::SetResourcesPath(std::filesystem::path(ROOSTEL_SOURCE_DIR) / "assets" / "resources");
    Tools::PlatformService::Options options;
    options.contentDir = std::filesystem::path(ROOSTEL_BINARY_DIR) / "content";
    Tools::PlatformService service(options);
    ASSERT_TRUE(service.Start());

    ContentTests::Build build;
    Engine::ScriptedDeviceIdentity device;
    Tarnwick::PlatformSettingsManager settings;
    settings.Initialize(build, device);
    Tarnwick::PlatformSettingsData platform;
    platform.dlc_url = service.Address() + "/content/";
    platform.settings.dlcVersionsiOS = {{0.0f, Tools::PlatformService::kContentVersion}};
    platform.settings.dlcVersionsAndroid = platform.settings.dlcVersionsiOS;
    settings.Data = platform;

    UDataManager data;
    data.Initialise(&folders.encryption, &folders.setting);
    Engine::CurlHttpClient http;
    DLCManager dlc;
    dlc.Initialize(&data, &settings, &http);
    int errors = 0;
    dlc.OnRetrieveManifestError.Subscribe([&](DLCManager&, const DLCManager::ErrorEventArgs&) { ++errors; });
    dlc.OnRetrieveFileError.Subscribe([&](DLCManager&, const DLCManager::ErrorEventArgs&) { ++errors; });

    int done = 0;
    for (int pass = 0; pass < 2; ++pass) {
        dlc.RetrieveManifestAndRequiredDLC(false, [&] { ++done; });
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return done > pass || errors > 0; }));
        ASSERT_EQ(errors, 0);
    }
    int downloads = 0;
    for (const auto& message : folders.log.Messages(LogLevel::Info))
        downloads += message == "Downloading MasterData.json";
    EXPECT_EQ(downloads, 1) << "the second pass finds the stored copy up to date";

    auto stored = Engine::Files::ReadText(folders.dir.Path() / "persistent" / "MasterData.json");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NE(stored->front(), '{') << "kept encrypted on disk";

    DataManager fromDownload, fromResources;
    fromDownload.Initialise(nullptr, &data);
    ASSERT_TRUE(fromDownload.LoadMasterData());
    EXPECT_TRUE(folders.log.Contains(LogLevel::Info, "MasterData loaded from persistent data path."));
    folders.setting.downloadDLC = false;
    fromResources.Initialise(nullptr, &data);
    ASSERT_TRUE(fromResources.LoadMasterData());
    EXPECT_FALSE(fromDownload.GetAllBirds().empty());
    EXPECT_EQ(Engine::Json::ToJson(fromDownload.MasterData), Engine::Json::ToJson(fromResources.MasterData));
    service.Stop();
}

namespace {

class BundleLoopback : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::BundleCaches::Reset();
    }
    void TearDown() override {
        host.StopAllRoutines();
        FrameFixture::TearDown();
        Engine::BundleCaches::Reset();
    }
    // Runs frames (which hand over the HTTP completions) until the condition holds or time runs out.
    static bool RunFramesUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            RunFrames(1);
            std::this_thread::yield();
        }
        return true;
    }

    ContentTests::ContentFolders folders;
    Engine::RoutineHost host;
};

} // namespace

// The bundles the build packed, registered from the local platform service's content end point as the
// main scene does, and read through the catalogue.
TEST_F(BundleLoopback, TheBuiltBundlesAreServedBelowTheContentEndPoint) {
    Tools::PlatformService::Options options;
    options.contentDir = std::filesystem::path(ROOSTEL_BINARY_DIR) / "content";
    Tools::PlatformService service(options);
    ASSERT_TRUE(service.Start());
    const std::string endPoint = service.Address() + "/content/" + Tools::PlatformService::kContentVersion;

    Engine::CurlHttpClient http;
    AssetManager::BundleManager bundles;
    bundles.Initialize(http);
    AssetManager assets;
    assets.InitialiseCatalogue(bundles);
    std::optional<bool> registered;
    host.StartRoutine(bundles.RegisterBundleManifestFromUrl(
        endPoint + "/AssetBundles/[BUILD_TARGET]/[BUILD_TARGET]", false, [&](bool ok) { registered = ok; },
        true));
    ASSERT_TRUE(RunFramesUntil([&] { return registered.has_value(); }));
    ASSERT_TRUE(*registered);
    EXPECT_EQ(bundles.GetRegisteredBundles().size(), 14u) << "the manifest and the thirteen bundles";

    DataManager data;
    data.Initialise(&assets, nullptr);
    bool loaded = false;
    auto load = [](DataManager& d, bool& flag) -> Engine::Routine {
        co_await d.LoadDataBlobs();
        flag = true;
    };
    host.StartRoutine(load(data, loaded));
    std::shared_ptr<const Engine::Sprite> bird;
    assets.GetSpriteByIDAsync(
        "_B001", [&](std::shared_ptr<const Engine::Sprite> sprite) { bird = std::move(sprite); });
    ASSERT_TRUE(RunFramesUntil([&] { return loaded && bird; }));
    EXPECT_FALSE(data.FontDataDB.GetAllItems().empty()) << "the font table comes from textdata";
    EXPECT_TRUE(Engine::Files::Exists(folders.dir.Path() / "persistent" / "AssetBundleCache" / "textdata"))
        << "downloaded bundles are cached";
    service.Stop();
}
