// The framework's popups in the whole game, headless, with the clock and the input queue driven by
// hand: with no service at the address, the no-connection panel grows in over the blocker and a tap
// on its close button retries; in the running main scene the back key asks whether to quit, and the
// question's cancel button takes it away.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/GameComposition.h"
#include "core/services/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/io/AppFolders.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/platform-service/PlatformService.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/ErrorPanel.h"
#include "ui/framework/GenericPopup.h"

namespace {

using namespace Quillmere;

class PopupsInTheGameTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::Application::Reset();
        AudioManager::ResetSharedState();
        Engine::AppFolders::SetPersistentDataPath(folder.Path() / "data");
        Engine::AppFolders::SetConfigPath(folder.Path() / "config");
    }
    void TearDown() override {
        game.reset();
        AudioManager::ResetSharedState();
        Engine::Application::Reset();
        Engine::AppFolders::SetPersistentDataPath(previousData);
        Engine::AppFolders::SetConfigPath(previousConfig);
        FrameFixture::TearDown();
    }

    void StartGame(const std::string& serverUrl) {
        GameComposition::Options options;
        options.serverUrl = serverUrl;
        options.assetsFolder = ROOSTEL_SOURCE_DIR "/assets";
        options.acceptPrivacyTermsUnattended = true;
        game = std::make_unique<GameComposition>(options);
        game->Start();
        // Taps reach the canvases through an event system that outlives the scenes.
        Engine::SceneObject* events = Engine::SceneObject::Create("EventSystem");
        events->AddComponent<Engine::EventSystem>();
        Engine::SceneObject::DontDestroyOnLoad(events);
    }
    // Frames of 1/60 s (replies arrive between them) until `done` holds, for at most ten seconds of
    // wall clock.
    static bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Engine::FrameLoop::RunFrame(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return true;
    }
    static void RunSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // A tap on the middle of the object, as the window would report it.
    static void Tap(Engine::SceneObject& object) {
        auto corners = static_cast<Engine::RectTransform&>(object.GetTransform()).GetWorldCorners();
        const Engine::Vec3 middle = (corners[0] + corners[2]) * 0.5f;
        const Engine::Vec2 at = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, middle);
        Engine::Input::Instance().GetQueue().TouchDown(0, at);
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
        Engine::Input::Instance().GetQueue().TouchUp(0, at);
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    int Count(const std::string& text) const {
        int count = 0;
        for (const std::string& message : log.Messages(Engine::LogLevel::Info))
            count += message == text;
        return count;
    }
    BlockerManager& Blocker() { return game->Project().Resolve<BlockerManager>(); }
    int RaisedOrder() {
        return Blocker().GetSceneObject().GetComponent<Engine::Canvas>()->GetSortingOrder() + 1;
    }

    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    std::filesystem::path previousData = Engine::AppFolders::PersistentDataPath();
    std::filesystem::path previousConfig = Engine::AppFolders::ConfigPath();
    std::unique_ptr<GameComposition> game;
};

TEST_F(PopupsInTheGameTest, TheNoConnectionPanelScalesInOverTheBlockerAndItsCloseButtonRetries) {
    StartGame("http://127.0.0.1:9");
    ErrorPanel* panel = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        panel = Engine::SceneRegistry::Instance().FindFirstComponent<ErrorPanel>();
        return panel != nullptr;
    })) << "no error panel";
    Engine::Handle<ErrorPanel> first(panel);
    Engine::SceneObject& self = panel->GetSceneObject();
    EXPECT_EQ(self.FindChild(ErrorPanel::TitlePath)->GetComponent<Engine::Text>()->GetText(),
              "No Internet Connection.");
    RunSeconds(1.0f);
    EXPECT_EQ(self.FindChild("Panel")->GetTransform().GetLocalScale().x, 1.0f) << "at full size";
    EXPECT_EQ(Blocker().OpenRequestCount(), 1u);
    EXPECT_EQ(self.GetComponent<Engine::Canvas>()->GetSortingOrder(), RaisedOrder()) << "over the blocker";
    EXPECT_GT(Blocker().BlockerImage()->GetColour().a, 0.0f) << "the screen behind is dimmed";

    const int checks = Count("Checking internet connection...");
    Tap(*self.FindChild(ErrorPanel::CloseButtonPath));
    EXPECT_FALSE(first->Showing());
    ASSERT_TRUE(RunUntil([&] { return !first; })) << "the panel goes once hidden";
    EXPECT_EQ(Count("Checking internet connection..."), checks + 1) << "the close button retried";
}

TEST_F(PopupsInTheGameTest, TheBackKeyAsksWhetherToQuitAndCancelTakesTheQuestionAway) {
    TestSupport::TempDir serviceFolder;
    Tools::PlatformService::Options serviceOptions;
    serviceOptions.dataDir = serviceFolder.Path() / "service";
    serviceOptions.contentDir = ROOSTEL_BINARY_DIR "/content";
    Tools::PlatformService service{serviceOptions};
    ASSERT_TRUE(service.Start());
    StartGame(service.Address());
    ASSERT_TRUE(RunUntil([&] { return Count("GameLoaded") > 0; })) << "the main scene never ran";

    Engine::Input::Instance().GetQueue().KeyDown(Engine::KeyCode::Escape);
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    Engine::Input::Instance().GetQueue().KeyUp(Engine::KeyCode::Escape);
    RunSeconds(1.5f);
    GenericPopup* popup = Engine::SceneRegistry::Instance().FindFirstComponent<GenericPopup>();
    ASSERT_NE(popup, nullptr) << "no question";
    EXPECT_EQ(popup->Title(), "Are you sure?");
    EXPECT_TRUE(popup->AcceptButtonActive() && popup->CancelButtonActive());
    EXPECT_EQ(popup->GetCanvas()->GetSortingOrder(), RaisedOrder()) << "over the blocker";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Back button function found: QuitAction"));

    Engine::Handle<GenericPopup> question(popup);
    Tap(*popup->GetSceneObject().FindChild(GenericPopup::CancelButtonPath));
    RunSeconds(1.5f);
    EXPECT_FALSE(question) << "its object is gone";
    EXPECT_EQ(Blocker().OpenRequestCount(), 0u);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    // With the question gone, "CloseQuitPopup" is no longer registered: the key asks again.
    Engine::Input::Instance().GetQueue().KeyDown(Engine::KeyCode::Escape);
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Count("Back button function found: QuitAction"), 2);
}

} // namespace
