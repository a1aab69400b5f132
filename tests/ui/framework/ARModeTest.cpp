// The AR mode against the clock over scripted tracking: the availability check, the mode switch that
// saves before it reloads, the mode button's visibility and tap, and the scanning overlay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/PrioritizedStartManager.h"
#include "core/services/RoutineContainer.h"
#include "core/startup/GameHelperManager.h"
#include "core/startup/IWorldPersistence.h"
#include "engine/device/ar/ScriptedARTracking.h"
#include "engine/di/Container.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interaction/ar/ARManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/ScanningCanvas.h"
#include "ui/framework/SettingsManager.h"

namespace {

using Engine::ARSessionState;
using Quillmere::ARModeButton;

// Saves answer only when the test says so; a failed save never answers.
struct HeldSaves : Quillmere::IWorldPersistence {
    void LoadGame(Action) override {}
    // Holding the callback instead of running it lets a test look at the state between the request
    // for a save and its answer.
    void SaveGame(Action onSaved) override { pending.push_back(std::move(onSaved)); }
    void SaveUserGame() override {}
    void AddUpgradeSaveFunction(std::int32_t, Action) override {}
    void Answer() {
        // The list is emptied before the callbacks run, so a callback that asks for another save
        // adds to a fresh list and not to the one being walked.
        for (Action& saved : std::exchange(pending, {}))
            if (saved) saved();
    }
    // Its size is also how the tests tell whether a save has been asked for at all.
    std::vector<Action> pending;
};

// Wires a real ARManager to scripted tracking, held saves and a scene manager that reads from a
// temporary folder. Time moves only through RunFrames, so each test decides when the check, the
// one-second wait and the save answer happen.
class ARModeTest : public TestSupport::FrameFixture {
public:
    void SetUp() override {
        FrameFixture::SetUp();
        // Redirected before the objects below are built, so what they store under the persistent
        // path lands in the temporary folder.
        Engine::AppFolders::SetPersistentDataPath(folder.Path());
        // The mode switch ends by reloading MainScene. This empty scene lies in the folder the
        // template loader reads scenes from, so the reload has something to load and
        // MainSceneLoaded can see it.
        ASSERT_TRUE(Engine::Files::WriteTextAtomic(folder.Path() / "scenes" / "MainScene.json",
                                                   R"({"scene": "MainScene", "objects": []})"));
        host = Engine::SceneObject::Create("RoutineContainer")->AddComponent<Quillmere::RoutineContainer>();
        helper =
            Engine::SceneObject::Create("GameHelperManager")->AddComponent<Quillmere::GameHelperManager>();
        settings.Initialise(*host);
        ar.Initialize(settings, *host, *helper, saves, starts, tracking, scenes);
        // Counts how often the check reports its end; the tests expect exactly one however many
        // frames follow.
        ar.OnARInitialized().Subscribe([this] { ++initialised; });
    }
    void TearDown() override {
        // The path is global to the process, so it goes back to its old value for the tests that
        // run afterwards.
        Engine::AppFolders::SetPersistentDataPath(previous);
        FrameFixture::TearDown();
    }
    // The button as the bar holds it, started by a frame.
    ARModeButton& MakeButton() {
        Engine::SceneObject* object = Engine::SceneObject::Create("ARModeButton");
        Engine::RectTransform::Ensure(*object);
        // Added ahead of ARModeButton and also the way in for the tap test, which raises this
        // button's OnClick.
        object->AddComponent<Engine::Button>();
        auto* button = object->AddComponent<ARModeButton>();
        button->Initialize(ar);
        RunFrames(1, 0.1f);
        return *button;
    }
    static bool Shown(const ARModeButton& button) { return button.GetSceneObject().IsActiveSelf(); }
    // The ordered start's step, with the device's answer already known.
    void FinishCheck(bool capable) {
        // The state is set before the routine starts, so the check ends inside StartRoutine and
        // callers can test the result without running a frame.
        tracking.SetState(capable ? ARSessionState::Ready : ARSessionState::Unsupported);
        host->StartRoutine(ar.DoPrioritizedStart());
    }
    // SetUp writes the scene's file but does not load it, so finding the scene in the registry
    // means that a switch has reloaded it.
    static bool MainSceneLoaded() {
        return Engine::SceneRegistry::Instance().FindScene("MainScene") != nullptr;
    }

    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    // Read while the fixture is constructed, which is before SetUp redirects the path.
    std::filesystem::path previous = Engine::AppFolders::PersistentDataPath();
    Engine::ComponentRegistry registry;
    // Members are built in order of declaration: the loader takes the registry and the folder's
    // path, so both must stand above it, just as the scene manager needs the loader and the
    // container.
    Engine::TemplateLoader templates{registry, folder.Path() / "templates", folder.Path() / "scenes"};
    Engine::Container project{"Project"};
    Engine::SceneManager scenes{templates, project};
    Engine::ScriptedARTracking tracking;
    HeldSaves saves;
    Quillmere::RoutineContainer* host = nullptr;
    Quillmere::GameHelperManager* helper = nullptr;
    Quillmere::SettingsManager settings;
    Quillmere::PrioritizedStartManager starts;
    Quillmere::ARManager ar;
    int initialised = 0;
};

TEST_F(ARModeTest, AnUnsupportedDeviceEndsTheCheckAtTheStartNotCapable) {
    tracking.SetState(ARSessionState::Unsupported);
    // A device counts as capable while its check is still open; code that needs a firm answer has
    // to look at ARInitialized as well.
    EXPECT_TRUE(ar.IsDeviceARCapable()) << "until the check has finished";
    host->StartRoutine(ar.DoPrioritizedStart());
    EXPECT_TRUE(ar.ARInitialized());
    EXPECT_FALSE(ar.IsDeviceARCapable());
    EXPECT_EQ(initialised, 1);
    // The state was already known, so the platform was not asked.
    EXPECT_EQ(tracking.checks, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "AR check complete status = Unsupported"));
}

TEST_F(ARModeTest, TheCheckRunsThePlatformsCheckUntilTheStateLeavesCheckingAndEndsOnce) {
    host->StartRoutine(ar.DoPrioritizedStart());
    RunFrames(3, 0.1f);
    EXPECT_FALSE(ar.ARInitialized()) << "none and checking keep it waiting";
    tracking.SetState(ARSessionState::CheckingAvailability);
    RunFrames(2, 0.1f);
    EXPECT_FALSE(ar.ARInitialized());
    // From here the scripted platform answers Ready, which lets the check end by itself; before
    // this the test set the states by hand.
    tracking.availabilityAnswer = ARSessionState::Ready;
    RunFrames(3, 0.1f);
    EXPECT_TRUE(ar.ARInitialized());
    EXPECT_TRUE(ar.IsDeviceARCapable());
    EXPECT_EQ(initialised, 1);
    // Three frames in None and two in CheckingAvailability each ask the platform, which makes at
    // least five. It is a lower bound because the frames after the answer may add to it.
    EXPECT_GE(tracking.checks, 5);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "AR checking availability. Status = None"));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Info, "AR checking availability. Status = CheckingAvailability"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "AR check complete status = Ready"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "ARSession state changed to Ready"));
}

TEST_F(ARModeTest, ASwitchSavesOneSecondLaterAndStoresAndReloadsOnlyOnceTheSaveHasLanded) {
    ar.EnableARMode(true);
    ar.EnableARMode(true); // pressed twice: one switch
    // Nine frames of 0.1 s make 0.9 s, just short of the wait. The two below reach 1.1 s, so
    // rounding in the summed steps cannot leave the clock a hair under the second.
    RunFrames(9, 0.1f);
    EXPECT_TRUE(saves.pending.empty()) << "nothing before the second is up";
    RunFrames(2, 0.1f);
    ASSERT_EQ(saves.pending.size(), 1u);
    EXPECT_FALSE(settings.EnableARMode()) << "not before the save has answered";
    EXPECT_FALSE(MainSceneLoaded());
    // No frame runs between the answer and the checks below: the setting is stored and the scene
    // reloaded within the callback itself.
    saves.Answer();
    EXPECT_TRUE(settings.EnableARMode());
    EXPECT_TRUE(MainSceneLoaded());
}

TEST_F(ARModeTest, ASwitchWhoseSaveFailsStoresNothingAndStaysInTheScene) {
    ar.EnableARMode(true);
    RunFrames(12, 0.1f);
    saves.pending.clear(); // the save failed: its error handling keeps the callback for a retry
    RunFrames(5, 0.1f);
    EXPECT_FALSE(settings.EnableARMode());
    EXPECT_FALSE(MainSceneLoaded());
    ar.EnableARMode(false);
    // Run for 1.2 s, longer than the one-second wait, so a second switch would have asked for its
    // save by now.
    RunFrames(12, 0.1f);
    EXPECT_TRUE(saves.pending.empty()) << "the first switch is still under way";
}

struct VisibilityCase {
    const char* name;
    // Three values because an unfinished check and a device that is not capable both hide the
    // button, but for different reasons.
    int check; // -1 not finished, 0 not capable, 1 capable
    bool forceDisable;
    bool shown;
};

class ARModeButtonVisibility : public ARModeTest, public ::testing::WithParamInterface<VisibilityCase> {};

// Walks the button through its states in a fixed order: hidden at its start, then the check if the
// case has one, then the forced switch. With CheckNotFinished, the call ForceDisable(false) must
// not show a button whose check is still open.
TEST_P(ARModeButtonVisibility, FollowsTheCheckAndTheForcedSwitch) {
    const VisibilityCase& c = GetParam();
    ARModeButton& button = MakeButton();
    EXPECT_FALSE(Shown(button)) << "hidden before the check has finished";
    if (c.check >= 0) FinishCheck(c.check == 1);
    button.ForceDisable(c.forceDisable);
    EXPECT_EQ(Shown(button), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ARModeButtonVisibility,
                         ::testing::Values(VisibilityCase{"CheckNotFinished", -1, false, false},
                                           VisibilityCase{"NotCapable", 0, false, false},
                                           VisibilityCase{"Capable", 1, false, true},
                                           VisibilityCase{"CapableButForcedOff", 1, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// The forced switch lies over the result of the check without replacing it: clearing it brings the
// button back with no second check.
TEST_F(ARModeTest, ClearingTheForcedSwitchShowsTheButtonAgainOnACapableDevice) {
    ARModeButton& button = MakeButton();
    FinishCheck(true);
    EXPECT_TRUE(Shown(button)) << "shown when the check ends";
    button.ForceDisable(true);
    EXPECT_FALSE(Shown(button));
    button.ForceDisable(false);
    EXPECT_TRUE(Shown(button));
}

TEST_F(ARModeTest, ATapReportsItselfEitherWayAndTogglesOnlyOnceTheDeviceIsKnownCapable) {
    ARModeButton& button = MakeButton();
    int taps = 0;
    button.OnTapped().Subscribe([&taps](ARModeButton&) { ++taps; });
    // The first tap arrives through the engine button's click and the later one through a direct
    // DoTap; both must reach OnTapped.
    button.GetComponent<Engine::Button>()->OnClick.Raise();
    EXPECT_EQ(taps, 1);
    // 1.2 s is enough for a switch to have asked for its save, so an empty list shows that the tap
    // started none.
    RunFrames(12, 0.1f);
    EXPECT_TRUE(saves.pending.empty()) << "the check has not finished";
    FinishCheck(true);
    button.DoTap();
    EXPECT_EQ(taps, 2);
    RunFrames(12, 0.1f);
    // The mode reads as on and the setting is stored only after this answer, as with any switch.
    saves.Answer();
    EXPECT_TRUE(ar.IsARModeOn());
    EXPECT_TRUE(settings.EnableARMode()) << "stored";
}

// Adds the scanning overlay to the AR fixture, so its button drives the same manager, delay and
// held save as the mode button does.
class ScanningCanvasTest : public ARModeTest {
public:
    // The canvas finds its parts as children, so the names ScanningText and Button matter. The
    // setting must be stored before this call, because Initialise decides by it whether the
    // overlay stays.
    Quillmere::ScanningCanvas& MakeCanvas() {
        Engine::SceneObject* object = Engine::SceneObject::Create("ScanningCanvas");
        Engine::SceneObject* text = Engine::SceneObject::Create("ScanningText", object);
        text->AddComponent<Engine::Text>();
        Engine::SceneObject::Create("Button", object)->AddComponent<Engine::Button>();
        // Inactive while the component is added. With the setting on, the object is active again
        // as soon as Initialise has returned, before any frame has run.
        object->SetActive(false);
        auto* canvas = object->AddComponent<Quillmere::ScanningCanvas>();
        canvas->Initialise(settings, ar);
        return *canvas;
    }
    static std::string Text(Quillmere::ScanningCanvas& canvas) {
        return canvas.GetSceneObject().FindChild("ScanningText")->GetComponent<Engine::Text>()->GetText();
    }
};

TEST_F(ScanningCanvasTest, WithTheSettingOffItRemovesItself) {
    // A handle turns empty when its object is destroyed, whereas the plain reference would dangle
    // after the frame below.
    Engine::Handle<Quillmere::ScanningCanvas> canvas(&MakeCanvas());
    RunFrames(1, 0.1f);
    EXPECT_FALSE(canvas);
}

TEST_F(ScanningCanvasTest, TheTextCyclesEveryHalfSecondUntilAFloorIsFound) {
    settings.SetEnableARMode(true);
    Quillmere::ScanningCanvas& canvas = MakeCanvas();
    EXPECT_TRUE(canvas.GetSceneObject().IsActiveSelf());
    std::vector<std::string> shown{Text(canvas)};
    // Five frames of 0.1 s are one step of the text, so it is read at 0, 0.5, 1 and 1.5 s; the
    // fourth reading shows the wrap from three dots back to one.
    for (int step = 0; step < 3; ++step) {
        RunFrames(5, 0.1f);
        shown.push_back(Text(canvas));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Scanning.", "Scanning..", "Scanning...", "Scanning."}));
    // Finding a floor resets the text, hides it and ends the cycle. A cycle still running would be
    // at three dots after the second below, so the unchanged text proves that it stopped.
    canvas.FoundPlane();
    RunFrames(10, 0.1f);
    EXPECT_EQ(Text(canvas), "Scanning.");
    EXPECT_FALSE(canvas.GetSceneObject().FindChild("ScanningText")->IsActiveSelf());
    // FoundPlane hid just the text; this hides the whole overlay.
    canvas.Disable();
    EXPECT_FALSE(canvas.GetSceneObject().IsActiveSelf());
}

TEST_F(ScanningCanvasTest, ItsButtonLeavesTheARMode) {
    settings.SetEnableARMode(true);
    Quillmere::ScanningCanvas& canvas = MakeCanvas();
    canvas.GetSceneObject().FindChild("Button")->GetComponent<Engine::Button>()->OnClick.Raise();
    // Leaving takes the same road as entering: a second's wait, then the save, and the setting and
    // scene change only on its answer.
    RunFrames(12, 0.1f);
    saves.Answer();
    EXPECT_FALSE(settings.EnableARMode());
    EXPECT_TRUE(MainSceneLoaded());
}

} // namespace
