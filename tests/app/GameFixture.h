#pragma once
// The whole game as the executable starts it, headless against the local platform service in-process
// on loopback, with the frame clock driven by hand: launches of the game in a row (each as a new
// process would start), frames run until something holds, and the world the service keeps.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/FramePacer.h"
#include "app/GameComposition.h"
#include "app/InputScript.h"
#include "app/InputScriptRunner.h"
#include "core/data/WorldInstance.h"
#include "core/services/AudioManager.h"
#include "engine/device/IDeviceIdentity.h"
#include "engine/input/Input.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/platform-service/PlatformService.h"
#include "ui/screens/WelcomePanel.h"
#include "world/managers/WorldManager.h"

namespace AppTests {

class GameFixture : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::Application::Reset();
        Quillmere::AudioManager::ResetSharedState();
        Engine::AppFolders::SetPersistentDataPath(folder.Path() / "data");
        Engine::AppFolders::SetConfigPath(folder.Path() / "config");
        UseService(ServiceOptions("service"));
    }
    void TearDown() override {
        game.reset();
        Quillmere::AudioManager::ResetSharedState();
        Engine::Application::Reset();
        Engine::AppFolders::SetPersistentDataPath(previousData);
        Engine::AppFolders::SetConfigPath(previousConfig);
        FrameFixture::TearDown();
    }

    // The local service keeping its state in `dataFolder` under the test's folder, with the content
    // the build made.
    Tools::PlatformService::Options ServiceOptions(const std::string& dataFolder) const {
        Tools::PlatformService::Options options;
        options.dataDir = folder.Path() / dataFolder;
        options.contentDir = ROOSTEL_BINARY_DIR "/content";
        return options;
    }
    // Replaces the running service; the game reaches the new one at its next launch.
    void UseService(Tools::PlatformService::Options options) {
        service.reset();
        service = std::make_unique<Tools::PlatformService>(std::move(options));
        ASSERT_TRUE(service->Start());
    }

    // One launch of the game, as `./run --headless` makes it (against the local service unless the
    // options name another address); the previous one ends first.
    void StartGame(Quillmere::GameComposition::Options options = Unattended()) {
        game.reset();
        FrameFixture::TearDown(); // what a process exit would clear
        Engine::Application::Reset();
        Quillmere::AudioManager::ResetSharedState();
        if (options.serverUrl.empty()) options.serverUrl = service->Address();
        options.assetsFolder = ROOSTEL_SOURCE_DIR "/assets";
        game = std::make_unique<Quillmere::GameComposition>(options);
        ASSERT_TRUE(game->Start());
    }
    // The unattended game from the world fixture tests/fixtures/worlds/<world>.json, run until it has
    // loaded; false when it does not load within the wall-clock guard.
    bool StartLoadedFrom(const std::string& world) {
        Quillmere::GameComposition::Options options = Unattended();
        options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/" + world + ".json";
        StartGame(options);
        return RunUntil([&] { return GameLoaded(1); }).has_value();
    }
    // Nobody at the screen, as in a headless run without an input script.
    static Quillmere::GameComposition::Options Unattended() {
        Quillmere::GameComposition::Options options;
        options.unattended = true;
        return options;
    }

    // Runs frames (the replies arrive between them) until `done` holds or a minute of wall clock passes
    // (a guard against a hang, loose enough for a loaded machine); answers the game time it took. `frame`
    // runs one frame (by default one of `seconds`).
    std::optional<float> RunUntil(const std::function<bool()>& done, float seconds = 1.0f / 60.0f,
                                  const std::function<void()>& frame = {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        float elapsed = 0.0f;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            if (frame) {
                frame();
            } else {
                Engine::FrameLoop::RunFrame(seconds);
            }
            elapsed += seconds;
            std::this_thread::yield();
        }
        return elapsed;
    }
    // Taps as the window reports them (finger 0): down, a frame, up, and the frame the lift counts in.
    static void TapAt(Engine::Vec2 at) {
        Engine::Input::Instance().GetQueue().TouchDown(0, at);
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
        Engine::Input::Instance().GetQueue().TouchUp(0, at);
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // On the middle of a control of an overlay canvas, laid out by a frame first.
    static void TapControl(Engine::SceneObject& control) {
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
        const auto corners = static_cast<Engine::RectTransform&>(control.GetTransform()).GetWorldCorners();
        TapAt(Engine::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f));
    }
    // On a world object's position, through the main camera.
    static void TapWorldObject(const Engine::SceneObject& object) {
        Engine::Camera* camera = Engine::Camera::GetMain();
        ASSERT_NE(camera, nullptr);
        const Engine::Vec3 screen = camera->WorldToScreenPoint(object.GetTransform().GetPosition());
        TapAt({screen.x, screen.y});
    }

    // Runs the script on the game until it ends; the frames keep game time as a headless run does.
    Quillmere::InputScriptRunner::State RunScript(Quillmere::InputScriptRunner& runner) {
        Quillmere::FramePacer pacer(false,
                                    [](Quillmere::FramePacer::Clock::time_point, bool) { return false; });
        RunUntil([&] { return runner.GetState() != Quillmere::InputScriptRunner::State::Running; },
                 Quillmere::FramePacer::kFrameSeconds,
                 [&] {
                     pacer.RunHeadlessFrame();
                     runner.Step();
                 });
        return runner.GetState();
    }

    // An input script's "wait" of game seconds on the pacer's headless frames, without the wall-clock
    // limit of RunUntil (long waits take a few seconds); `each` runs after every frame.
    static void WaitGameSeconds(Quillmere::FramePacer& pacer, int seconds,
                                const std::function<void()>& each = {}) {
        std::string error;
        auto script = Quillmere::InputScript::Parse("wait " + std::to_string(seconds) + "\n", error);
        ASSERT_TRUE(script) << error;
        Quillmere::InputScriptRunner runner(*script, nullptr);
        for (int i = 0;
             i < (seconds + 1) * 60 && runner.GetState() == Quillmere::InputScriptRunner::State::Running;
             ++i) {
            pacer.RunHeadlessFrame();
            runner.Step();
            if (each) each();
            std::this_thread::yield(); // the service's replies
        }
        ASSERT_EQ(runner.GetState(), Quillmere::InputScriptRunner::State::Finished) << runner.GetFailure();
    }

    // A file's text; empty when it cannot be read.
    static std::string ReadFile(const std::filesystem::path& path) {
        return Engine::Files::ReadText(path).value_or("");
    }
    bool GameLoaded(int times) const { return CountInfo("GameLoaded") >= times; }
    // A new player is welcomed once the loading overlay has gone: closes that popup with its close
    // button, as the player would, and waits until the HUD is back.
    void CloseWelcome() {
        Quillmere::WelcomePanel* welcome = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            welcome = Engine::SceneRegistry::Instance().FindFirstComponent<Quillmere::WelcomePanel>(true);
            return welcome && welcome->Showing();
        })) << "no welcome popup";
        TapControl(*welcome->GetSceneObject().FindChild("CloseButton"));
        ASSERT_FALSE(welcome->Showing());
        ASSERT_TRUE(RunUntil([&] { return !welcome->GetSceneObject().IsActiveSelf(); }));
        for (int frame = 0; frame < 60; ++frame) // the HUD's slide back
            Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    int CountInfo(const std::string& text) const {
        int count = 0;
        for (const std::string& message : log.Messages(Engine::LogLevel::Info))
            count += message == text;
        return count;
    }
    Quillmere::WorldManager& World() { return game->Project().Resolve<Quillmere::WorldManager>(); }
    // The main scene's container, while the main scene is loaded.
    Engine::Container* MainSceneContainer() {
        Engine::Scene* scene = Engine::SceneRegistry::Instance().FindScene("MainScene");
        return scene ? game->Scenes().GetContainer(*scene) : nullptr;
    }
    // One of the main scene's objects, while the main scene is loaded.
    template <class T> T& Main() { return MainSceneContainer()->Resolve<T>(); }
    // The device's one user on the service.
    std::optional<std::int64_t> StoredUser() {
        const auto& device = game->Project().Resolve<Engine::IDeviceIdentity>();
        auto users = service->Store().UsersOfDevice(device.DeviceUniqueIdentifier());
        if (users.size() != 1) return std::nullopt;
        return users.front();
    }
    // The world the service keeps for that user.
    std::optional<Quillmere::WorldInstance> StoredWorld() {
        auto user = StoredUser();
        if (!user) return std::nullopt;
        auto text = service->Store().LoadWorld(*user);
        if (!text) return std::nullopt;
        return Engine::Json::FromJson<Quillmere::WorldInstance>(*text);
    }

    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    std::filesystem::path previousData = Engine::AppFolders::PersistentDataPath();
    std::filesystem::path previousConfig = Engine::AppFolders::ConfigPath();
    std::unique_ptr<Tools::PlatformService> service;
    std::unique_ptr<Quillmere::GameComposition> game;
};

} // namespace AppTests
