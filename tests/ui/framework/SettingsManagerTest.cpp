// The player's settings over a settings file in a temporary folder: defaults, switches saved at once,
// volumes saved once 0.1 s after the first change of a run, and an unreadable file.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/services/RoutineContainer.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/framework/SettingsManager.h"

namespace {

using Quillmere::SettingsManager;

// Runs the settings manager against a file in a temporary folder and counts its saves by their log
// lines. SetUp redirects the persistent data path before it initialises the manager with a routine
// host, and TearDown puts the earlier path back. The cases are table entries whose functions
// receive the fixture; SettingsTable runs each as a test with its own folder and manager. A case
// moves time with RunFrames, so it can look at a delayed save before and after it is due.
class SettingsManagerTest : public TestSupport::FrameFixture {
public: // the tables' cases drive it
    using FrameFixture::RunFrames;
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::AppFolders::SetPersistentDataPath(folder.Path());
        host = Engine::SceneObject::Create("RoutineContainer")->AddComponent<Quillmere::RoutineContainer>();
        settings.Initialise(*host);
    }
    void TearDown() override {
        // The path is shared by the whole process, so it is restored before the temporary folder
        // is destroyed along with the fixture.
        Engine::AppFolders::SetPersistentDataPath(previous);
        FrameFixture::TearDown();
    }
    // Counts log lines by how they begin, each match adding 1, so it depends on the exact wording
    // of the save message.
    int Writes() const {
        int count = 0;
        for (const std::string& message : log.Messages(Engine::LogLevel::Info))
            count += message.starts_with("Saved state to ");
        return count;
    }
    // A missing file reads as an empty text, so a search in it fails as an ordinary expectation.
    std::string File() const {
        return Engine::Files::ReadText(folder.Path() / "SettingsInstance.json").value_or("");
    }

    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    // Initialised when the fixture is constructed, which is before SetUp changes the path.
    std::filesystem::path previous = Engine::AppFolders::PersistentDataPath();
    Quillmere::RoutineContainer* host = nullptr;
    SettingsManager settings;
};

// The name becomes part of the GoogleTest name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct SettingsCase {
    const char* name;
    std::function<void(SettingsManagerTest&)> run;
};

class SettingsTable : public SettingsManagerTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsTable, Case) {
    GetParam().run(*this);
}

const SettingsCase kSettingsCases[] = {
    {"WithoutAFileTheDefaultsApplyAndNothingIsWritten",
     [](SettingsManagerTest& t) {
         EXPECT_FALSE(t.settings.EnableARMode());
         EXPECT_FALSE(t.settings.AllowNotifications());
         EXPECT_FALSE(t.settings.AllowOldVisitorNotifications());
         EXPECT_FALSE(t.settings.AllowWaterTreeNotifications());
         for (float volume : {t.settings.SFXVolumeValue(), t.settings.MusicVolumeValue(),
                              t.settings.BirdVolume(), t.settings.AmbienceVolume()})
             EXPECT_FLOAT_EQ(volume, 0.8f);
         // Frames are run so that a delayed save, had reading the defaults started one, would have
         // time to show.
         t.RunFrames(3);
         EXPECT_EQ(t.Writes(), 0);
     }},
    {"TenVolumeChangesWithinATenthOfASecondWriteOnceWithTheLastValues",
     [](SettingsManagerTest& t) {
         // The last pass sets 10 / 20 = 0.5, the value looked for in the file.
         for (int i = 1; i <= 10; ++i)
             t.settings.SetMusicVolumeValue(i / 20.0f);
         t.RunFrames(1, 0.05f);
         EXPECT_EQ(t.Writes(), 0);
         // The frames add up to 0.05 + 0.06 = 0.11 seconds, just past the 0.1 second delay, and
         // the ten changes yield a single write.
         t.RunFrames(1, 0.06f);
         EXPECT_EQ(t.Writes(), 1);
         EXPECT_NE(t.File().find("\"MusicVolumeValue\": 0.5"), std::string::npos) << t.File();
     }},
    {"ASwitchDuringAPendingVolumeSaveWritesAtOnceAndAgainLater",
     [](SettingsManagerTest& t) {
         t.settings.SetSFXVolumeValue(0.3f);
         // The switch saves the whole state, so the pending volume of 0.3 is written with it. The
         // delayed save is not cancelled and makes the second write once 0.12 seconds have passed.
         t.settings.SetEnableARMode(true);
         EXPECT_EQ(t.Writes(), 1);
         EXPECT_NE(t.File().find("\"SFXVolumeValue\": 0.3"), std::string::npos);
         t.RunFrames(2, 0.06f);
         EXPECT_EQ(t.Writes(), 2);
         // The earlier run has ended, so this change starts a new delay and brings a third write.
         t.settings.SetBirdVolume(0.4f);
         t.RunFrames(2, 0.06f);
         EXPECT_EQ(t.Writes(), 3);
         EXPECT_NE(t.File().find("\"BirdVolumeValue\": 0.4"), std::string::npos);
     }},
    {"ANotificationSwitchWrittenTwiceWritesTwiceAndAllowsNotifications",
     [](SettingsManagerTest& t) {
         t.settings.SetAllowNotifications(true);
         // Setting the value it already has still writes, since switches are saved without
         // comparing.
         t.settings.SetAllowNotifications(true);
         EXPECT_EQ(t.Writes(), 2);
         EXPECT_TRUE(t.settings.AllowNotifications());
         t.settings.SetAllowNotifications(false);
         t.settings.SetAllowOldVisitorNotifications(true);
         t.settings.SetAllowWaterTreeNotifications(true);
         EXPECT_FALSE(t.settings.AllowNotifications()) << "only the new-visitor switch allows them";
     }},
    {"AnUnreadableFileIsSetAsideAndSavingStillWorks",
     [](SettingsManagerTest& t) {
         // The broken file is put in place after the manager was initialised but before the first
         // setting is read. It is written directly, so it does not count among the saves.
         ASSERT_TRUE(Engine::Files::WriteTextAtomic(t.folder.Path() / "SettingsInstance.json", "{not json"));
         EXPECT_FLOAT_EQ(t.settings.AmbienceVolume(), 0.8f);
         t.settings.SetEnableARMode(true);
         EXPECT_EQ(t.Writes(), 1);
         EXPECT_NE(t.File().find("\"EnableARMode\": true"), std::string::npos);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsTable, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
