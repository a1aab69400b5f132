// Driving the whole game from outside, as `roostel --input`, `--world` and the headless frame clock do:
// an input script clicks through the real login scene's privacy dialog and sees it drawn, a step that
// cannot complete fails with its line, the 30-second save comes at game second 30 whatever the time
// scale, a given world is loaded and left untouched, and an unattended start picks a device account.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "app/FramePacer.h"
#include "app/InputScriptRunner.h"
#include "core/services/TimeManager.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/RgbaImage.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/window/FrameRenderer.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/Screenshot.h"
#include "engine/window/SdlSession.h"
#include "engine/window/TtfFont.h"
#include "engine/window/TtfFontMetrics.h"
#include "platform/LoginManager.h"
#include "ui/framework/FAQExpandedPanel.h"

namespace {

using namespace Quillmere;

// Adds script parsing to the game fixture. RunScript in the fixture steps the runner once after
// each headless frame, so a script's waits and limits pass in game time.
class GameDriveTest : public AppTests::GameFixture {
protected:
    // A script that does not parse fails the test with the parser's message and comes back empty,
    // so the optional is never read without a value.
    InputScript Script(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        return script.value_or(InputScript{});
    }
};

// Pixels of `image` inside the object's rectangle that differ clearly from the rectangle's corner.
int MarkedPixels(const Engine::RgbaImage& image, const Engine::SceneObject& object) {
    // Ensure needs a mutable object, hence the cast. Corners 0 and 2 are opposite ends of a
    // diagonal, enough to span the rectangle, and the null camera is how overlay canvas points are
    // converted here.
    const auto corners =
        Engine::RectTransform::Ensure(const_cast<Engine::SceneObject&>(object)).GetWorldCorners();
    const Engine::Vec2 low = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
    const Engine::Vec2 high = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    auto at = [&](int x, int y) { return image.pixels.data() + image.Offset(x, y); };
    const int x0 = static_cast<int>(low.x) + 1, y0 = static_cast<int>(low.y) + 1;
    // The reference colour is taken one pixel inside the corner, and the loops stay inside the
    // edges too, so rounding does not bring in what lies around the object. Nothing clips the
    // rectangle here: it has to lie within the image.
    const std::uint8_t* background = at(x0, y0);
    int marked = 0;
    for (int y = y0; y < static_cast<int>(high.y) - 1; ++y) {
        for (int x = x0; x < static_cast<int>(high.x) - 1; ++x) {
            const std::uint8_t* p = at(x, y);
            // The comparison covers the whole sum and adds 0 or 1. A pixel 50 away in each channel
            // sums to 150 and counts; one 40 away sums to exactly 120 and does not.
            marked += std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) +
                          std::abs(p[2] - background[2]) >
                      120;
        }
    }
    return marked;
}

TEST_F(GameDriveTest, AScriptClicksThroughThePrivacyDialogDrawnInTheRealFont) {
    // Declared before the font, target and renderer, so it is destroyed after those locals.
    Engine::SdlSession session(Engine::SdlSession::Mode::Offscreen);
    ASSERT_TRUE(session.IsReady()) << session.GetError();
    auto font = std::make_shared<Engine::TtfFont>();
    ASSERT_TRUE(font->IsValid());
    Engine::TtfFontMetrics::InstallDefault(font);
    // As big as the game's screen, so the screen points MarkedPixels computes serve directly as
    // pixel positions in the shot.
    Engine::OffscreenTarget target(Engine::Screen::GetWidth(), Engine::Screen::GetHeight());
    ASSERT_TRUE(target.IsValid());
    Engine::FrameRenderer renderer(target.GetRenderer(), font);
    const std::filesystem::path shotPath = folder.Path() / "dialog.png";
    std::map<std::string, int> marked; // pixels of each part of the dialog that stand out
    // Unpaced test frames would spend the script's 30 game seconds while the service answers, so the
    // script begins once the dialog is up.
    StartGame({}); // attended: nobody accepts on the player's behalf
    ASSERT_TRUE(
        RunUntil([&] { return log.Contains(Engine::LogLevel::Info, "The privacy terms dialog is shown"); }));
    // The order matters: the picture is taken while the dialog is still up, before the two taps
    // accept the terms. The last step ends the script when loading begins, which is why the test
    // runs more frames afterwards until the game has loaded.
    InputScriptRunner runner(
        Script("wait 0.5\n"
               "screenshot " +
               shotPath.string() +
               "\n"
               "tap GDPRPrivacyPanel/Toggle\n"
               "tap Submit\n"
               "wait-log Loading the main scene\n"),
        [&](const std::string& path) {
            // The script runs on headless frames, so the callback updates the canvases and draws a
            // frame itself before reading the target back.
            Engine::Canvas::UpdateAll();
            renderer.DrawFrame();
            const Engine::RgbaImage shot = Engine::Screenshot::Read(target.GetRenderer());
            Engine::Scene* login = Engine::SceneRegistry::Instance().FindScene("LoginScene");
            Engine::SceneObject* dialog =
                login ? login->GetRootObjects().back()->FindChild("GDPRPrivacyPanel") : nullptr;
            // Measured now, because the dialog's objects are not expected to outlast the next
            // steps. A missing scene, dialog or part leaves no entry in the map; the later lookup
            // then yields 0 and fails the check against 400.
            for (const char* part : {"Title", "Description", "Label", "Privacy/Text"}) {
                if (Engine::SceneObject* object = dialog ? dialog->FindChild(part) : nullptr)
                    marked[part] = MarkedPixels(shot, *object);
            }
            return Engine::Screenshot::SavePng(target.GetRenderer(), path);
        });
    EXPECT_EQ(RunScript(runner), InputScriptRunner::State::Finished) << runner.GetFailure();
    EXPECT_TRUE(RunUntil([&] { return GameLoaded(1); }))
        << "the accepted terms did not lead to the main scene";
    EXPECT_FALSE(log.AnyContains("Unattended run"));

    // The dialog as it was up: each text drawn over its own background.
    EXPECT_TRUE(std::filesystem::exists(shotPath));
    for (const char* text : {"Title", "Description", "Label", "Privacy/Text"})
        EXPECT_GT(marked[text], 400) << text << " is not drawn";
    // The default font is shared beyond this test, so it is cleared before the session ends.
    Engine::FontAsset::SetDefault(nullptr);
}

TEST_F(GameDriveTest, AScriptAimsAtTheMiddleOfAWorldObjectsCollider) {
    // A guest stands on its nest's collider and a plant grows from inside its bed's.
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    // The closing wait gives the second tap some frames to take effect before the log is read.
    // Only the plant's interaction is looked for there; the bird's tap is covered by the script
    // finishing.
    InputScriptRunner runner(Script("wait 1.5\n"
                                    "tap KingfisherLongTailBird\n"
                                    "tap PlantSlot2/PlantEntity\n"
                                    "wait 0.1\n"),
                             nullptr);
    EXPECT_EQ(RunScript(runner), InputScriptRunner::State::Finished) << runner.GetFailure();
    EXPECT_TRUE(log.AnyContains("Interacted with: PlantEntity"));
}

// The help page is an object of its own at the scene's root: its whole path from there names a control.
TEST_F(GameDriveTest, AScriptNamesAControlByItsWholePathFromARootObject) {
    ASSERT_TRUE(StartLoadedFrom("TutorialDone"));
    auto& page = Main<Quillmere::FAQExpandedPanel>();
    // Guards the premise: with a parent above the page, the path in the script would no longer
    // start at a root object.
    ASSERT_EQ(page.GetSceneObject().GetParent(), nullptr);
    page.Show(Quillmere::FAQType::AR);
    InputScriptRunner runner(Script("wait 1\n"
                                    "tap FAQExpandedPanel/Panel/BackingMask/CloseButton\n"
                                    "wait 1\n"),
                             nullptr);
    EXPECT_EQ(RunScript(runner), InputScriptRunner::State::Finished) << runner.GetFailure();
    EXPECT_FALSE(page.IsActive());
}

TEST_F(GameDriveTest, AStepThatCannotCompleteFailsWithItsLineAfterThirtyGameSeconds) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    InputScriptRunner runner(Script("# nothing of the kind exists\n"
                                    "wait 1\n"
                                    "tap NoSuchButton\n"
                                    "wait-log never\n"),
                             nullptr);
    // Taken after loading, so that only the script's own game time is measured: 1 second of
    // waiting plus 30 of looking makes 31.
    const double startedAt = Engine::Time::time();
    EXPECT_EQ(RunScript(runner), InputScriptRunner::State::Failed);
    EXPECT_EQ(runner.GetFailure(), "line 3: no active object named NoSuchButton");
    EXPECT_NEAR(Engine::Time::time() - startedAt, 31.0, 0.1)
        << "one second of waiting, then thirty of looking";
}

// One row of the pacing test: the time scale, the kind of frame to run and the suffix of the
// test's name.
struct Pacing {
    float scale;
    bool window; // frames of real time, as a window measures them
    const char* name;
};

class GamePacing : public GameDriveTest, public ::testing::WithParamInterface<Pacing> {};

TEST_P(GamePacing, TheThirtySecondSaveComesAtGameSecondThirtyOnTheGameClock) {
    const float scale = GetParam().scale;
    FramePacer pacer(false, [](FramePacer::Clock::time_point, bool) { return false; });
    StartGame();
    // Set after the launch, because StartGame first clears what a process exit would clear.
    Engine::Time::SetTimeScale(scale);
    std::int64_t startStamp = 0;
    // Counting starts from the event, not from the launch, since the number of frames spent
    // loading depends on how fast the service answers. The scoped subscription is declared after
    // the pacer and the stamp it writes to, so it ends before they do.
    Engine::Subscription running = game->OnMainSceneRunning.SubscribeScoped([&] {
        pacer.StartCounting();
        startStamp = TimeManager::GetCurrentTimeStamp();
    });
    const auto frame = [&] {
        if (GetParam().window) {
            // The window frame is handed a fixed length of real time instead of a measured one,
            // which keeps the frame count repeatable.
            pacer.RunWindowFrame(FramePacer::kFrameSeconds);
        } else {
            pacer.RunHeadlessFrame();
        }
    };
    ASSERT_TRUE(RunUntil([&] { return pacer.IsCounting(); }, FramePacer::kFrameSeconds, frame));
    EXPECT_EQ(pacer.CountedFrames(), 0) << "frames before the main scene runs do not count";
    // Drops messages from loading, so only a save logged from here on can end the next wait.
    log.Clear();
    ASSERT_TRUE(RunUntil([&] { return log.Contains(Engine::LogLevel::Info, "Save Initiated"); },
                         FramePacer::kFrameSeconds, frame));
    // At scale 1 the save is due after 30 * 60 = 1800 frames, at 2.5 after 1800 / 2.5 = 720. A
    // frame at 2.5 advances the game by about 0.042 seconds, so the 0.05 allowed below is just
    // over one such frame.
    EXPECT_NEAR(static_cast<double>(pacer.CountedFrames()), 30.0 * 60.0 / scale, 1.0);
    EXPECT_NEAR(pacer.CountedGameSeconds(), 30.0, 0.05);
    EXPECT_NEAR(static_cast<double>(TimeManager::GetCurrentTimeStamp() - startStamp), 30.0, 1.0)
        << "the game's clock moves with game time";
}

// GoogleTest builds test names from these strings, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(TimeScales, GamePacing,
                         ::testing::Values(Pacing{1.0f, false, "RealSpeed"},
                                           Pacing{2.5f, false, "TwoAndAHalf"},
                                           Pacing{2.5f, true, "TwoAndAHalfInAWindow"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameDriveTest, AGivenWorldIsLoadedAndSavedLocallyWithItsFileUntouched) {
    const std::filesystem::path fixture = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/MidGame.json";
    // The game is given a copy, so even a failing run cannot change the fixture that other tests
    // load.
    const std::filesystem::path world = folder.Path() / "MidGame.json";
    std::filesystem::copy_file(fixture, world);
    // Text and write time are both kept: the time would also show a rewrite with identical
    // contents.
    const auto before = Engine::Files::ReadText(world);
    const auto written = std::filesystem::last_write_time(world);
    GameComposition::Options options = Unattended();
    options.world = world;
    StartGame(options);
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    EXPECT_EQ(World().GetPlayerInstance().Level, 5);
    EXPECT_EQ(World().GetPlayerInstance().Experience, 140);

    // Differs from the 5 just loaded, so a 6 in the save file can only come from this session.
    World().GetPlayerInstance().Level = 6;
    Engine::Application::SetPaused(true); // saves at once
    // Frames of zero seconds keep the timed save from coming round, so the pause has to be what
    // saved.
    EXPECT_TRUE(RunUntil([&] { return log.Contains(Engine::LogLevel::Info, "Saved state to"); }, 0.0f));
    auto saved =
        Engine::Json::FromJson<WorldInstance>(*Engine::Files::ReadText(GameConstants::GetSavePath()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->PlayerInstance.Level, 6);
    EXPECT_EQ(Engine::Files::ReadText(world), before);
    EXPECT_EQ(std::filesystem::last_write_time(world), written);
}

TEST_F(GameDriveTest, AnUnattendedStartLogsInToTheDevicesNewestAccountWhenNoneIsStored) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    World().GetPlayerInstance().Level = 3;
    Engine::Application::SetPaused(true);
    // The world must have reached the service before the game ends, as the second launch can get
    // level 3 only from there.
    ASSERT_TRUE(RunUntil(
        [&] {
            auto w = StoredWorld();
            return w && w->PlayerInstance.Level == 3;
        },
        0.0f));
    Engine::Application::SetPaused(false);

    // The game ends before its account file is deleted, so it cannot write the file again. The
    // service keeps running and still holds the account and its world.
    game.reset();
    ASSERT_TRUE(
        Engine::Files::Delete(Engine::AppFolders::PersistentDataPath() / "PlayerAccountInstance.json"));
    StartGame();
    // The log is not cleared between launches, so the second load is the second GameLoaded
    // message.
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(2); }))
        << "the unattended start stalled at the account list";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "most recently played account"));
    // Level 3 shows that the existing account was chosen, not a new one made with a fresh world.
    EXPECT_EQ(World().GetPlayerInstance().Level, 3);
}

} // namespace
