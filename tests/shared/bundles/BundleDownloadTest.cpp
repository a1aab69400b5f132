#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/io/CurlHttpClient.h"
#include "shared/bundles/BundleFixture.h"
#include "support/ServiceProcess.h"

namespace {

class BundleDownload : public TestSupport::BundleFixture {
protected:
    // Frames until the condition holds; replies come from worker threads, so this waits on the clock.
    static bool RunUntilReal(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            RunFrames(1, 0.02f);
            std::this_thread::yield();
        }
        return true;
    }
};

} // namespace

TEST_F(BundleDownload, LoadsFromTheLocalServiceThenFromTheCache) {
    const auto content = dir.Path() / "content";
    Pack({{"textdata", {{"Localisation.json", R"({"Items":[]})"}}}}, content / "AssetBundles" / "Android");
    TestSupport::ServiceProcess service(PLATFORM_SERVICE_BINARY, dir.Path() / "service", content);
    ASSERT_EQ(service.Address().rfind("http://127.0.0.1:", 0), 0u) << service.Address();

    auto curl = std::make_unique<Engine::CurlHttpClient>();
    manager->Initialize(*curl);
    bool registered = false, success = false;
    host.StartRoutine(manager->RegisterBundleManifestFromUrl(
        service.Address() + "/content/latest/AssetBundles/[BUILD_TARGET]/[BUILD_TARGET]", false,
        [&](bool ok) { registered = true, success = ok; }, true));
    ASSERT_TRUE(RunUntilReal([&] { return registered; }));
    ASSERT_TRUE(success);

    std::string text;
    manager->GetAssetFromBundleAsync<Engine::TextAsset>(
        "textdata", "Localisation",
        [&](std::shared_ptr<const Engine::TextAsset> asset) { text = asset ? asset->GetText() : "none"; });
    ASSERT_TRUE(RunUntilReal([&] { return !text.empty(); }));
    EXPECT_EQ(text, R"({"Items":[]})");

    // With the service gone, the bundle still opens: from the download cache. The client goes first,
    // with the connection it keeps open, so that the service need not wait for it to stop.
    manager->Initialize(http);
    curl.reset();
    service.Stop();
    manager->UnloadAllAssetBundles();
    bool loaded = false;
    manager->LoadAssetBundle("textdata", [&] { loaded = true; });
    ASSERT_TRUE(RunUntilReal([&] { return loaded; }));
    EXPECT_TRUE(manager->IsBundleLoaded("textdata"));
    EXPECT_TRUE(http.requests.empty()) << "nothing asked of the network";
}
