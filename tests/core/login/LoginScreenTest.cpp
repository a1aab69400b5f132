// The simpler login screen: the fade into the next scene of the build, deleting the saves, and its
// background by the screen's shape; and the login scene's own load of the next scene.

#include "core/login/LoginScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/data/GameConstants.h"
#include "core/services/AnalyticsManager.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/PngCodec.h"
#include "engine/io/RgbaImage.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Image.h"
#include "tests/engine/scene/TemplateFixture.h"

namespace {

using namespace Quillmere;
using Engine::LogLevel;

// Keeps the fades asked for; the test runs their middles.
struct FaderLog : IScreenFader {
    struct Fade {
        std::function<void()> onMid;
        float time = 0.0f;
    };
    std::vector<Fade> fades;
    // Holding the callback instead of calling it lets a test look at the state before the dark
    // moment, run the callback when it chooses, or destroy the screen first.
    void FadeOutIn(std::function<void()> onMid, float time) override {
        fades.push_back({std::move(onMid), time});
    }
};

class LoginScreenTest : public TestSupport::TemplateFixture {
protected:
    // The order matters. The base set-up comes first because Folder() is used straight after it,
    // and both scene files are written before LoadScene reads one. The analytics service is
    // answered Available here, so an event sent when a screen is made is logged at once instead of
    // waiting in the queue.
    void SetUp() override {
        TemplateFixture::SetUp();
        Engine::AppFolders::SetPersistentDataPath(Folder() / "data");
        Engine::AppFolders::SetResourcesPath(Folder() / "resources");
        WriteScene("LoginScene", R"({"scene": "LoginScene", "objects": [{"name": "Login"}]})");
        WriteScene("MainScene", R"({"scene": "MainScene", "objects": [{"name": "Main"}]})");
        project.Start();
        scenes = std::make_unique<Engine::SceneManager>(templates, project);
        scenes->SetBuildOrder(Engine::BuildSceneOrder({"LoginScene", "MainScene"}));
        scenes->LoadScene("LoginScene");
        analytics.Initialize(analyticsService);
        analyticsService.Answer(Engine::AnalyticsDependencyStatus::Available);
    }
    // The folder paths and the screen size are static state shared by the whole process, so they
    // are put back here. Otherwise the next test would inherit this test's folders or the tall
    // screen set by the background test.
    void TearDown() override {
        scenes.reset();
        Engine::AppFolders::SetPersistentDataPath(previousData);
        Engine::AppFolders::SetResourcesPath(previousResources);
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
        TemplateFixture::TearDown();
    }
    // Passing null gives the screen an empty Optional, which is how the tests cover a build with
    // no fader bound.
    LoginScreen* MakeScreen(IScreenFader* fader) {
        auto* screen = Engine::SceneObject::Create("LoginScreen")->AddComponent<LoginScreen>();
        screen->Initialise(analytics, *scenes, Engine::Optional<IScreenFader>(fader));
        return screen;
    }
    static std::string ActiveScene() { return Engine::SceneRegistry::Instance().GetActiveScene().GetName(); }

    // These two initialisers run when the fixture is constructed, before SetUp redirects the
    // folders, so they capture the values that TearDown must restore.
    std::filesystem::path previousData = Engine::AppFolders::PersistentDataPath();
    std::filesystem::path previousResources = Engine::AppFolders::ResourcesPath();
    Engine::Container project{"Project"};
    std::unique_ptr<Engine::SceneManager> scenes;
    Engine::ScriptedAnalyticsService analyticsService;
    AnalyticsManager analytics;
};

TEST_F(LoginScreenTest, TheLoadButtonFadesAndLoadsTheNextSceneAtTheDarkestMoment) {
    FaderLog fader;
    LoginScreen* screen = MakeScreen(&fader);
    // Making the screen is enough to log AppOpen, as no button has been pressed yet.
    const auto events = analyticsService.LoggedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "AppOpen");
    for (int code : {-1, 2, 7})
        screen->ButtonPress(code);
    EXPECT_TRUE(fader.fades.empty()) << "other codes do nothing";

    screen->ButtonPress(LoginScreen::BUTTON_LOAD);
    ASSERT_EQ(fader.fades.size(), 1u);
    EXPECT_FLOAT_EQ(fader.fades[0].time, 3.0f);
    EXPECT_EQ(ActiveScene(), "LoginScene"); // not before the screen is black
    // Running the stored callback stands for the fader reaching black. The scene changes inside
    // this call, with no frame needed in between.
    fader.fades[0].onMid();
    EXPECT_EQ(ActiveScene(), "MainScene"); // and the login screen went with its scene
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

// With nothing to wait for, the load happens inside ButtonPress itself, so the active scene is
// checked without running a frame or a callback.
TEST_F(LoginScreenTest, WithoutAFaderTheLoadButtonLoadsAtOnceAndSaysSo) {
    MakeScreen(nullptr)->ButtonPress(LoginScreen::BUTTON_LOAD);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No fader is bound"));
}

TEST_F(LoginScreenTest, AScreenGoneByTheDarkestMomentLoadsNothing) {
    FaderLog fader;
    LoginScreen* screen = MakeScreen(&fader);
    screen->ButtonPress(LoginScreen::BUTTON_LOAD);
    // Destruction completes when the frame runs, so RunFrames must come before the callback.
    // Without it the screen would still exist and the test would not reach the case it is for.
    Engine::SceneObject::Destroy(&screen->GetSceneObject());
    RunFrames(1);
    fader.fades[0].onMid(); // the fader outlives the screen
    EXPECT_EQ(ActiveScene(), "LoginScene");
}

TEST_F(LoginScreenTest, WithNoSceneAfterTheActiveOneNothingIsLoaded) {
    scenes->LoadScene("MainScene"); // the last of the build
    // The scene's address is compared, not its name, because loading MainScene a second time would
    // leave the name unchanged and go unnoticed.
    Engine::Scene* main = &Engine::SceneRegistry::Instance().GetActiveScene();
    MakeScreen(nullptr)->LoadMainScene();
    EXPECT_EQ(&Engine::SceneRegistry::Instance().GetActiveScene(), main);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No scene follows \"MainScene\""));
}

// Three save paths are involved, but only the world and settings files are created at first. The
// exact list of Info messages therefore also proves that a missing local save is skipped without a
// message.
TEST_F(LoginScreenTest, TheNewButtonDeletesTheSavesThatExistAndReportsOneThatStays) {
    const auto world = GameConstants::GetSavePath();
    const auto local = GameConstants::GetLocalSavePath();
    const auto settings = GameConstants::GetSettingsSavePath();
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(world, "{}"));
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(settings, "{}"));
    LoginScreen* screen = MakeScreen(nullptr);
    // Clearing the log drops whatever making the screen wrote, so the exact comparison below sees
    // the button's messages alone.
    log.Clear();
    screen->ButtonPress(LoginScreen::BUTTON_NEW);
    EXPECT_FALSE(std::filesystem::exists(world));
    EXPECT_FALSE(std::filesystem::exists(settings));
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"Save file deleted @ " + world.string(),
                                        "Settings save file deleted @ " + settings.string()}));
    EXPECT_EQ(ActiveScene(), "LoginScene");

    // A save that cannot go (a folder in its place) is an error, never "deleted".
    std::filesystem::create_directories(local / "inside");
    // The first press already removed the other two saves, so this press has only the folder to
    // deal with and the Info log must stay empty. The folder holds another one because an empty
    // folder can be removed as easily as a file.
    log.Clear();
    screen->ButtonPress(LoginScreen::BUTTON_NEW);
    EXPECT_TRUE(std::filesystem::exists(local));
    EXPECT_TRUE(log.Messages(LogLevel::Info).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not delete " + local.string()));
}

TEST_F(LoginScreenTest, TheBackgroundFollowsTheScreensShape) {
    struct Case {
        int width, height;
        const char* background;
    };
    // The shape is height divided by width, and the phone picture starts at exactly 1.8. For
    // example 1920 / 1080 is about 1.78 and stays with the tablet picture, while 1800 / 1000 is
    // 1.8 and gets the phone one.
    const Case cases[] = {
        {1536, 2048, LoginScreen::TabletBackground}, // 1.33
        {1080, 1920, LoginScreen::TabletBackground}, // 1.78, just below
        {1000, 1800, LoginScreen::PhoneBackground},  // 1.8 itself
        {1125, 2436, LoginScreen::PhoneBackground},  // 2.17
    };
    for (const Case& c : cases)
        EXPECT_STREQ(LoginScreen::BackgroundFor(c.width, c.height), c.background)
            << c.width << "x" << c.height;

    // The picture comes from the built-in resources onto the screen's own image.
    const auto png = Engine::PngCodec::Encode(Engine::RgbaImage(4, 4));
    ASSERT_TRUE(png);
    // Both pictures are written, so the one that ends up on the image is picked by the screen's
    // shape and not because it is the only file there.
    for (const char* name : {LoginScreen::TabletBackground, LoginScreen::PhoneBackground}) {
        ASSERT_TRUE(Engine::Files::WriteTextAtomic(Folder() / "resources" / (std::string(name) + ".png"),
                                                   std::string(png->begin(), png->end())));
    }
    // The size has to be set, and the Image added, before the LoginScreen component, which picks
    // its background as it is added. Initialise is not called here, so the background depends on
    // neither analytics nor scenes.
    Engine::Screen::SetSize(1125, 2436);
    Engine::SceneObject* object = Engine::SceneObject::Create("LoginScreen");
    auto* image = object->AddComponent<Engine::Image>();
    object->AddComponent<LoginScreen>();
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite()->GetName(), LoginScreen::PhoneBackground);
}

} // namespace
