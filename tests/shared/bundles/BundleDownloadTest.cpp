#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/CurlHttpClient.h"
#include "shared/bundles/BundleFixture.h"

namespace {

// The local platform service on a free loopback port, serving `content`; stopped when the object goes.
class LocalService {
public:
    explicit LocalService(const std::filesystem::path& data, const std::filesystem::path& content) {
        int out[2];
        if (pipe(out) != 0) return;
        _child = fork();
        if (_child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(PLATFORM_SERVICE_BINARY, PLATFORM_SERVICE_BINARY, "--port", "0", "--data", data.c_str(),
                  "--content", content.c_str(), nullptr);
            _exit(127);
        }
        close(out[1]);
        _lines = fdopen(out[0], "r");
        char first[256] = {};
        if (std::fgets(first, sizeof first, _lines)) address = first;
        if (!address.empty() && address.back() == '\n') address.pop_back();
    }
    ~LocalService() { Stop(); }
    void Stop() {
        if (_child <= 0) return;
        kill(_child, SIGTERM);
        waitpid(_child, nullptr, 0);
        _child = -1;
        if (_lines) fclose(_lines);
        _lines = nullptr;
    }
    std::string address;

private:
    pid_t _child = -1;
    FILE* _lines = nullptr;
};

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
    LocalService service(dir.Path() / "service", content);
    ASSERT_EQ(service.address.rfind("http://127.0.0.1:", 0), 0u) << service.address;

    auto curl = std::make_unique<Engine::CurlHttpClient>();
    manager->Initialize(*curl);
    bool registered = false, success = false;
    host.StartRoutine(manager->RegisterBundleManifestFromUrl(
        service.address + "/content/latest/AssetBundles/[BUILD_TARGET]/[BUILD_TARGET]", false,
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
