// The AR mode's interface against the clock, on a machine without AR tracking: the availability check
// ending at the start, the mode button's visibility and tap, and the scanning overlay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/PrioritizedStartManager.h"
#include "core/services/RoutineContainer.h"
#include "engine/io/AppFolders.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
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

using Quillmere::ARModeButton;

class ARModeTest : public TestSupport::FrameFixture {
public:
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::AppFolders::SetPersistentDataPath(folder.Path());
        host = Engine::SceneObject::Create("RoutineContainer")->AddComponent<Quillmere::RoutineContainer>();
        settings.Initialise(*host);
        ar.Initialize(settings, starts);
        ar.OnARInitialized().Subscribe([this] { ++initialised; });
    }
    void TearDown() override {
        Engine::AppFolders::SetPersistentDataPath(previous);
        FrameFixture::TearDown();
    }
    // The button as the bar holds it, started by a frame.
    ARModeButton& MakeButton() {
        Engine::SceneObject* object = Engine::SceneObject::Create("ARModeButton");
        Engine::RectTransform::Ensure(*object);
        object->AddComponent<Engine::Button>();
        auto* button = object->AddComponent<ARModeButton>();
        button->Initialize(ar);
        RunFrames(1, 0.1f);
        return *button;
    }
    static bool Shown(const ARModeButton& button) { return button.GetSceneObject().IsActiveSelf(); }

    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    std::filesystem::path previous = Engine::AppFolders::PersistentDataPath();
    Quillmere::RoutineContainer* host = nullptr;
    Quillmere::SettingsManager settings;
    Quillmere::PrioritizedStartManager starts;
    Quillmere::ARManager ar;
    int initialised = 0;
};

TEST_F(ARModeTest, TheCheckEndsNotCapableAtTheStartAndOnlyOnce) {
    EXPECT_FALSE(ar.ARInitialized());
    EXPECT_TRUE(ar.IsDeviceARCapable()) << "until the check says otherwise";
    const Engine::Routine step = ar.DoPrioritizedStart(); // finishes at once
    EXPECT_TRUE(ar.ARInitialized());
    EXPECT_FALSE(ar.IsDeviceARCapable());
    EXPECT_EQ(initialised, 1);
    ar.CompleteAvailabilityCheck(true);
    EXPECT_FALSE(ar.IsDeviceARCapable());
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "AR check complete status = Unsupported"));
}

struct VisibilityCase {
    const char* name;
    int check; // -1 not finished, 0 not capable, 1 capable
    bool forceDisable;
    bool shown;
};

class ARModeButtonVisibility : public ARModeTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(ARModeButtonVisibility, FollowsTheCheckAndTheForcedSwitch) {
    const VisibilityCase& c = GetParam();
    ARModeButton& button = MakeButton();
    EXPECT_FALSE(Shown(button)) << "hidden before the check has finished";
    if (c.check >= 0) ar.CompleteAvailabilityCheck(c.check == 1);
    button.ForceDisable(c.forceDisable);
    EXPECT_EQ(Shown(button), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ARModeButtonVisibility,
                         ::testing::Values(VisibilityCase{"CheckNotFinished", -1, false, false},
                                           VisibilityCase{"NotCapable", 0, false, false},
                                           VisibilityCase{"Capable", 1, false, true},
                                           VisibilityCase{"CapableButForcedOff", 1, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ARModeTest, ClearingTheForcedSwitchShowsTheButtonAgainOnACapableDevice) {
    ARModeButton& button = MakeButton();
    ar.CompleteAvailabilityCheck(true);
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
    button.GetComponent<Engine::Button>()->OnClick.Raise();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(ar.IsARModeOn()) << "the check has not finished";
    ar.CompleteAvailabilityCheck(true);
    button.DoTap();
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(ar.IsARModeOn());
    EXPECT_TRUE(settings.EnableARMode()) << "stored";
    button.DoTap();
    EXPECT_FALSE(ar.IsARModeOn());
}

class ScanningCanvasTest : public ARModeTest {
public:
    Quillmere::ScanningCanvas& MakeCanvas() {
        Engine::SceneObject* object = Engine::SceneObject::Create("ScanningCanvas");
        Engine::SceneObject* text = Engine::SceneObject::Create("ScanningText", object);
        text->AddComponent<Engine::Text>();
        Engine::SceneObject::Create("Button", object)->AddComponent<Engine::Button>();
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
    Engine::Handle<Quillmere::ScanningCanvas> canvas(&MakeCanvas());
    RunFrames(1, 0.1f);
    EXPECT_FALSE(canvas);
}

TEST_F(ScanningCanvasTest, TheTextCyclesEveryHalfSecondUntilAFloorIsFound) {
    settings.SetEnableARMode(true);
    Quillmere::ScanningCanvas& canvas = MakeCanvas();
    EXPECT_TRUE(canvas.GetSceneObject().IsActiveSelf());
    std::vector<std::string> shown{Text(canvas)};
    for (int step = 0; step < 3; ++step) {
        RunFrames(5, 0.1f);
        shown.push_back(Text(canvas));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Scanning.", "Scanning..", "Scanning...", "Scanning."}));
    canvas.FoundPlane();
    RunFrames(10, 0.1f);
    EXPECT_EQ(Text(canvas), "Scanning.");
    EXPECT_FALSE(canvas.GetSceneObject().FindChild("ScanningText")->IsActiveSelf());
    canvas.Disable();
    EXPECT_FALSE(canvas.GetSceneObject().IsActiveSelf());
}

TEST_F(ScanningCanvasTest, ItsButtonLeavesTheARMode) {
    settings.SetEnableARMode(true);
    Quillmere::ScanningCanvas& canvas = MakeCanvas();
    canvas.GetSceneObject().FindChild("Button")->GetComponent<Engine::Button>()->OnClick.Raise();
    EXPECT_FALSE(settings.EnableARMode());
}

} // namespace
