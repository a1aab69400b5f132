// The whole game as the executable starts it, headless against the local platform service on
// loopback, with the frame clock driven fast: a first start reaches the running main scene and its
// save loop stores the world on the service; a second start logs in with the stored account and
// loads that world.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "app/GameComposition.h"
#include "core/data/WorldInstance.h"
#include "core/services/AudioManager.h"
#include "engine/device/IDeviceIdentity.h"
#include "engine/io/AppFolders.h"
#include "engine/io/JsonRecord.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/platform-service/PlatformService.h"
#include "world/managers/WorldManager.h"

namespace {

using namespace Quillmere;

class GameCompositionTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::Application::Reset();
        AudioManager::ResetSharedState();
        Engine::AppFolders::SetPersistentDataPath(folder.Path() / "data");
        Engine::AppFolders::SetConfigPath(folder.Path() / "config");
        ASSERT_TRUE(service.Start());
    }
    void TearDown() override {
        game.reset();
        AudioManager::ResetSharedState();
        Engine::Application::Reset();
        Engine::AppFolders::SetPersistentDataPath(previousData);
        Engine::AppFolders::SetConfigPath(previousConfig);
        FrameFixture::TearDown();
    }

    static Tools::PlatformService::Options ServiceOptions(const TestSupport::TempDir& folder) {
        Tools::PlatformService::Options options;
        options.dataDir = folder.Path() / "service";
        options.contentDir = ROOSTEL_BINARY_DIR "/content";
        return options;
    }

    // One launch of the game, as `./run --headless` makes it; the previous one ends first.
    void StartGame() {
        game.reset();
        FrameFixture::TearDown(); // what a process exit would clear
        Engine::Application::Reset();
        AudioManager::ResetSharedState();
        GameComposition::Options options;
        options.serverUrl = service.Address();
        options.assetsFolder = ROOSTEL_SOURCE_DIR "/assets";
        options.acceptPrivacyTermsUnattended = true;
        game = std::make_unique<GameComposition>(options);
        game->Start();
    }

    // Runs frames of `seconds` (the replies arrive between them) until `done` holds or ten seconds of
    // wall clock pass; answers the game time it took.
    std::optional<float> RunUntil(const std::function<bool()>& done, float seconds = 1.0f / 60.0f) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        float elapsed = 0.0f;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            Engine::FrameLoop::RunFrame(seconds);
            elapsed += seconds;
            std::this_thread::yield();
        }
        return elapsed;
    }
    bool GameLoaded(int times) const { return CountInfo("GameLoaded") >= times; }
    int CountInfo(const std::string& text) const {
        int count = 0;
        for (const std::string& message : log.Messages(Engine::LogLevel::Info))
            count += message == text;
        return count;
    }
    WorldManager& World() { return game->Project().Resolve<WorldManager>(); }
    // The world the service keeps for the device's one user.
    std::optional<WorldInstance> StoredWorld() {
        const auto& device = game->Project().Resolve<Engine::IDeviceIdentity>();
        auto users = service.Store().UsersOfDevice(device.DeviceUniqueIdentifier());
        if (users.size() != 1) return std::nullopt;
        auto text = service.Store().LoadWorld(users.front());
        if (!text) return std::nullopt;
        return Engine::Json::FromJson<WorldInstance>(*text);
    }

    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    std::filesystem::path previousData = Engine::AppFolders::PersistentDataPath();
    std::filesystem::path previousConfig = Engine::AppFolders::ConfigPath();
    Tools::PlatformService service{ServiceOptions(folder)};
    std::unique_ptr<GameComposition> game;
};

TEST_F(GameCompositionTest, AFirstStartSavesItsWorldOnTheServiceAndASecondStartLoadsIt) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); })) << "the first start never reached the main scene";
    EXPECT_NE(game->FindGameManager(), nullptr);
    for (const char* step : {"Connection available: True", "Loading the main scene",
                             "GameManager->StartSaveLoop", "AR Controller is ARControllerDesktop"}) {
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, step)) << step;
    }
    EXPECT_FALSE(World().IsNewSave()) << "the new save was prepared once";

    // The save loop stores the changed world, and not before its 30 seconds.
    World().GetPlayerInstance().Level = 7;
    auto stored = [&] {
        auto world = StoredWorld();
        return world && world->PlayerInstance.Level == 7;
    };
    std::optional<float> untilSaved = RunUntil(stored, 0.5f);
    ASSERT_TRUE(untilSaved) << "the save loop never stored the world";
    EXPECT_GE(*untilSaved, 30.0f);

    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(2); })) << "the second start never reached the main scene";
    EXPECT_EQ(World().GetPlayerInstance().Level, 7);
    EXPECT_EQ(CountInfo("Initializing world state"), 1) << "the second start made a new world";
    ASSERT_TRUE(StoredWorld()) << "still one user for the device";
}

TEST_F(GameCompositionTest, PausingTheRunningGameSavesAtOnce) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    World().GetPlayerInstance().Level = 4;
    Engine::Application::SetPaused(true);
    // Frames of no game time: the 30-second loop cannot come round, so a stored world is the pause's.
    std::optional<float> untilSaved = RunUntil(
        [&] {
            auto world = StoredWorld();
            return world && world->PlayerInstance.Level == 4;
        },
        0.0f);
    EXPECT_TRUE(untilSaved) << "the pause did not save the world";
}

} // namespace
