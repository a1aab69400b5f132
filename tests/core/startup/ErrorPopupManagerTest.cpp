/*
 * Drives an ErrorPopupManager with fake panels, so the popup rules are checked without templates
 * or real UI. Requests enter through the error handler, the start-up events or ShowNoInternet, the
 * host asks the fake factory for a panel, and the test reads back the recorded arguments. Calling
 * Hide on a recorded panel plays the player's dismissal and runs the follow-up, which may resume
 * waiting steps, open a store link or show the next popup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ports/IErrorPanelFactory.h"
#include "core/startup/ErrorPopupManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/RemoteErrorHandler.h"
#include "engine/device/ScriptedBrowserLinks.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "support/LogCapture.h"
#include "tests/platform/PlatformTestDoubles.h"

namespace {

using namespace Quillmere;

struct FakePanel : IErrorPanel {
    std::string heading, description;
    std::function<void()> onComplete;
    bool destroyOnAccept = false, blockerCanClose = false, hidden = false;
    Engine::Event<> hiding;

    Engine::Event<>& OnHiding() override { return hiding; }
    // Raises the hiding event before the completion callback, and both run inside this call. The
    // tests therefore see the follow-up, including the next waiting popup, as soon as Hide
    // returns, without running frames.
    void Hide() override {
        hidden = true;
        hiding.Raise();
        if (onComplete) onComplete();
    }
};

struct FakePanelFactory : IErrorPanelFactory {
    // Holding the panels by pointer keeps their addresses fixed while the vector grows. That
    // matters because Create hands out references, and because hiding one panel can create the
    // next from inside its own Hide call.
    std::vector<std::unique_ptr<FakePanel>> created;
    IErrorPanel& Create(Engine::Transform&, const std::string& heading, const std::string& description,
                        std::function<void()> onComplete, bool destroyOnAccept,
                        bool blockerCanClose) override {
        auto panel = std::make_unique<FakePanel>();
        panel->heading = heading;
        panel->description = description;
        panel->onComplete = std::move(onComplete);
        panel->destroyOnAccept = destroyOnAccept;
        panel->blockerCanClose = blockerCanClose;
        created.push_back(std::move(panel));
        return *created.back();
    }
};

struct Fixture {
    TestSupport::LogCapture capture;
    PlatformTests::TestGlobalSettings global;
    Engine::ScriptedDeviceIdentity device;
    Tarnwick::PlatformSettingsManager settings;
    RemoteErrorHandler handler;
    GameLoadManager startUp; // only its events are raised here
    FakePanelFactory panels;
    Engine::ScriptedBrowserLinks browser;
    ErrorPopupManager* host = nullptr;

    Fixture() {
        Engine::SceneRegistry::Instance().Reset();
        settings.Initialize(global, device);
        Engine::Scene& scene = Engine::SceneRegistry::Instance().CreateScene("LoginScene");
        host =
            Engine::SceneObject::CreateInScene(scene, "ErrorPopupManager")->AddComponent<ErrorPopupManager>();
        host->Initialize(panels, handler, startUp, settings, browser);
    }
    // The destructor body runs before the members are destroyed, so the registry is reset while
    // the handler, events and browser that the host was given still exist.
    ~Fixture() { Engine::SceneRegistry::Instance().Reset(); }
};

TEST(ErrorPopupManager, ShowsOnePolicyRequestAtATimeAndAnswersEveryJoinedRequest) {
    Fixture f;
    // The host was created in the LoginScene, so finding it here shows that it was moved to the
    // scene that survives scene loads.
    EXPECT_EQ(f.host->GetSceneObject().GetScene(),
              &Engine::SceneRegistry::Instance().GetDontDestroyOnLoadScene());
    std::vector<std::string> resumed;
    for (int i = 1; i <= 3; ++i) // three offline save failures in a row, each its own step to resume
        f.handler.ShowErrorWithAction("No connection", "Check your connection",
                                      [&, i] { resumed.push_back("save " + std::to_string(i)); });
    f.handler.ShowErrorWithAction("Reload", "The game must reload", [&] { resumed.push_back("reload 1"); });
    f.handler.ShowErrorWithAction("Reload", "The game must reload", [&] { resumed.push_back("reload 2"); });

    // Five requests, one panel so far: the three with the same heading and text share it, and the
    // two reload requests wait as one further popup.
    ASSERT_EQ(f.panels.created.size(), 1u);
    EXPECT_EQ(f.panels.created[0]->heading, "No connection");
    EXPECT_TRUE(f.panels.created[0]->destroyOnAccept);
    EXPECT_TRUE(f.panels.created[0]->blockerCanClose);

    f.panels.created[0]->Hide();
    EXPECT_EQ(resumed, (std::vector<std::string>{"save 1", "save 2", "save 3"}));
    ASSERT_EQ(f.panels.created.size(), 2u);
    EXPECT_EQ(f.panels.created[1]->heading, "Reload");

    f.panels.created[1]->Hide();
    EXPECT_EQ(resumed, (std::vector<std::string>{"save 1", "save 2", "save 3", "reload 1", "reload 2"}));
    EXPECT_EQ(f.host->OpenPanelCount(), 0u);
    f.handler.ShowErrorWithAction("No connection", "Check your connection", [] {});
    EXPECT_EQ(f.panels.created.size(), 3u); // a new failure after the last popup hid shows again
}

struct StoreCase {
    const char* label;
    std::string url;
    bool opened;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the label when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const StoreCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

class UpdateRequired : public testing::TestWithParam<StoreCase> {};

TEST_P(UpdateRequired, OpensOnlyHttpsOrStoreLinks) {
    const StoreCase& c = GetParam();
    Fixture f;
    f.settings.Data = Tarnwick::PlatformSettingsData{};
    f.settings.Data->store_url_web = c.url; // the desktop opens the web store page

    f.startUp.OnGameVersionInvalid.Raise();
    ASSERT_EQ(f.panels.created.size(), 1u);
    FakePanel& panel = *f.panels.created[0];
    EXPECT_EQ(panel.heading, "Update required");
    EXPECT_EQ(panel.description, "An update is available. Tap the X, to head to the store and download it.");
    EXPECT_FALSE(panel.destroyOnAccept);
    EXPECT_FALSE(panel.blockerCanClose);
    panel.Hide();

    EXPECT_EQ(f.browser.opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    // Each row has one of two outcomes: an accepted link is opened unchanged with no warning, a
    // refused one opens nothing and logs the warning. The Empty row counts as refused.
    EXPECT_EQ(f.capture.Contains(Engine::LogLevel::Warning, "not an https or store link"), !c.opened);
}

INSTANTIATE_TEST_SUITE_P(StoreLinks, UpdateRequired,
                         testing::Values(StoreCase{"Https", "https://store.example/roostel", true},
                                         StoreCase{"StoreScheme", "market://details?id=roostel", true},
                                         StoreCase{"PlainHttp", "http://store.example/roostel", false},
                                         StoreCase{"Script", "javascript:alert(1)", false},
                                         StoreCase{"LocalFile", "file:///etc/passwd", false},
                                         StoreCase{"Empty", "", false}),
                         [](const testing::TestParamInfo<StoreCase>& param) { return param.param.label; });

TEST(ErrorPopupManager, TheUpdateNoticeOfTheRecommendedBandGoesOn) {
    Fixture f;
    int carriedOn = 0;
    // The event carries the step that continues the start-up, and hiding the panel runs it exactly
    // once. Unlike the required update, no link is opened.
    f.startUp.OnGameVersionBehind.Raise([&] { ++carriedOn; });
    ASSERT_EQ(f.panels.created.size(), 1u);
    EXPECT_EQ(f.panels.created[0]->heading, "Update available");
    f.panels.created[0]->Hide();
    EXPECT_EQ(carriedOn, 1);
    EXPECT_TRUE(f.browser.opened.empty());
}

TEST(ErrorPopupManager, NoInternetRetriesTheConnectionCheck) {
    Fixture f;
    int checks = 0;
    // Called on the host directly, since the retry is handed in as an argument rather than carried
    // by an event.
    f.host->ShowNoInternet([&] { ++checks; });
    ASSERT_EQ(f.panels.created.size(), 1u);
    EXPECT_EQ(f.panels.created[0]->heading, "No Internet Connection.");
    EXPECT_EQ(
        f.panels.created[0]->description,
        "You must have an active connection to the internet in order to play. Please connect to the internet "
        "and try again.");
    f.panels.created[0]->Hide();
    EXPECT_EQ(checks, 1);
}

} // namespace
