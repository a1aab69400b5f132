// The settings menu of the running game: the account table's dates, the volumes, the language choice,
// a logout whose save fails, and the debug section of a debug build.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

#include "GameFixture.h"
#include "core/data/DataManager.h"
#include "core/services/AudioManager.h"
#include "core/startup/GlobalSettings.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Text.h"
#include "ui/framework/SettingsManager.h"
#include "ui/menus/AudioSettings.h"
#include "ui/menus/DebugSettings.h"
#include "ui/menus/LanguageSettings.h"
#include "ui/menus/NotificationSettings.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/menus/UserSettings.h"
#include "ui/screens/OnScreenDebugMenu.h"

namespace {

using namespace Quillmere;

// Holds no game of its own at first: a test has to bring one up with StartLoadedFrom or StartGame
// before it calls OpenSettings, which looks the menu up in the running game.
class SettingsInTheGame : public AppTests::GameFixture {
protected:
    // One frame is run after opening, so the menu has been through an update before the caller
    // looks at its sections.
    SettingsMenu& OpenSettings() {
        auto& settings = Main<SettingsMenu>();
        settings.OpenMenu();
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
        return settings;
    }
};

// Needs no running game, only the process's time zone. TZ is shared with the other tests of the
// process, so the checks are EXPECTs: a failed one still lets the lines that restore the zone run.
TEST(UserSettingsDates, TheAccountsDatesAreMonthDayAndYearInLocalTime) {
    const char* previous = std::getenv("TZ");
    // The value is copied because setenv may overwrite or free the text getenv pointed to. After
    // this line the pointer is only compared with null.
    const std::string kept = previous ? previous : "";
    setenv("TZ", "UTC", 1);
    // The C library takes up a changed TZ for certain only when tzset is called, hence one call
    // after each change.
    tzset();
    struct Case {
        std::uint32_t stamp;
        const char* shown;
    };
    // Month, day and two-digit year carry no leading zeros: 1236211200 is midnight UTC on 5 March
    // 2009, so the year shows as 9. 946684799 is the last second of 1999, and one second more
    // would be another year.
    for (const Case& c :
         {Case{1236211200, "3/5/9"}, Case{1798416000, "12/28/26"}, Case{946684799, "12/31/99"}})
        EXPECT_EQ(UserSettings::FormatDate(c.stamp), c.shown) << c.stamp;
    setenv("TZ", "America/New_York", 1);
    tzset();
    // New York is five hours behind UTC on that date, so the same stamp falls at 19:00 on 4 March.
    EXPECT_EQ(UserSettings::FormatDate(1236211200), "3/4/9") << "midnight in UTC is the evening before there";
    // An unset TZ also leaves kept empty, so the pointer decides between restoring a value and
    // removing the variable.
    if (previous)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(SettingsInTheGame, VolumesAreClampedNotificationsOffCancelsAndTheLanguageChoiceChangesNoShownText) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    SettingsMenu& settings = OpenSettings();
    ASSERT_NE(settings.AudioSettings(), nullptr);
    auto& stored = game->Project().Resolve<SettingsManager>();
    struct Case {
        float set, kept;
    };
    // The stored setting and the volume the audio manager uses must both hold the clamped value:
    // 1.7 becomes 1.0, -0.2 becomes 0.0, and 0.35 passes through unchanged.
    for (const Case& c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.35f, 0.35f}}) {
        settings.AudioSettings()->SetMusicVolume(c.set);
        EXPECT_FLOAT_EQ(stored.MusicVolumeValue(), c.kept) << c.set;
        EXPECT_FLOAT_EQ(AudioManager::GetGlobalVolumeForClipType(AudioGlobalClipTypes::Music), c.kept);
    }

    // Off cancels what is scheduled at once; on schedules nothing until the game loses focus.
    ASSERT_NE(settings.NotificationSettings(), nullptr);
    // Cancellations may already be in the log by now, so the checks below compare against this
    // count rather than against zero.
    const int cancels = CountInfo("Local notifications: all cancelled");
    settings.NotificationSettings()->AllowNotifications(true);
    EXPECT_TRUE(stored.AllowNotifications());
    EXPECT_EQ(CountInfo("Local notifications: all cancelled"), cancels);
    settings.NotificationSettings()->AllowNotifications(false);
    EXPECT_FALSE(stored.AllowNotifications());
    EXPECT_EQ(CountInfo("Local notifications: all cancelled"), cancels + 1);

    auto* language = Engine::SceneRegistry::Instance().FindFirstComponent<LanguageSettings>(true);
    ASSERT_NE(language, nullptr);
    Engine::Text* title = settings.GetSceneObject().FindChild("Title")->GetComponent<Engine::Text>();
    // A copy, taken before the choice changes, so the comparison below is with the old text.
    const std::string shown = title->GetText();
    language->DropdownValueChanged(1);
    auto& global = game->Project().Resolve<GlobalSettings>();
    EXPECT_TRUE(global.OverrideLanguage());
    EXPECT_EQ(title->GetText(), shown) << "texts on screen stay";
}

TEST_F(SettingsInTheGame, ALogoutWhoseSaveFailsKeepsThePlayerInTheGame) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    SettingsMenu& settings = OpenSettings();
    service.reset(); // the save cannot reach the service
    settings.UserSettings()->LogoutUser();
    settings.UserSettings()->LogoutUser(); // a second tap while the save is in flight
    // The retry line proves that a save was tried and failed. The 120 frames after it, two seconds
    // of game time, give a wrong logout the chance to happen before its absence is checked.
    ASSERT_TRUE(
        RunUntil([&] { return log.Contains(Engine::LogLevel::Info, "Save: Silent retry triggered"); }));
    for (int frame = 0; frame < 120; ++frame)
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(CountInfo("Logging out: the world is saved"), 0);
    EXPECT_NE(Engine::SceneRegistry::Instance().FindScene("MainScene"), nullptr) << "still in the game";
}

TEST_F(SettingsInTheGame, TheDebugSectionShowsOnlyInADebugBuildAndHandsOutWhatItsButtonsSay) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    auto& global = game->Project().Resolve<GlobalSettings>();
    auto* overlay = Engine::SceneRegistry::Instance().FindFirstComponent<OnScreenDebugMenu>(true);
    ASSERT_NE(overlay, nullptr);
    SettingsMenu* settings = &OpenSettings();
    ASSERT_NE(settings->DebugSettings(), nullptr);
    // The hidden state can be checked only where the build is not already a debug one; the rest of
    // the test runs in either build.
    if (!DebugSettings::IsDebugBuild(global)) {
        EXPECT_FALSE(settings->DebugSettings()->GetSceneObject().IsActiveSelf())
            << "a release build hides it";
        EXPECT_FALSE(overlay->GetSceneObject().IsActiveSelf());
    }
    // The menu is closed, the flag forced and the section switched on by hand, so that the second
    // opening happens with the debug build already in force.
    settings->CloseMenu();
    global.ForceDebugBuild = true;
    settings->DebugSettings()->GetSceneObject().SetActive(true);
    OpenSettings();
    DebugSettings& debug = *settings->DebugSettings();
    ASSERT_TRUE(debug.GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(debug.GetSceneObject().FindChild("ButtonGrid")->GetChildCount(), 10u);

    PlayerManager& player = Main<PlayerManager>();
    // Levels carry a fraction, so whole levels are compared: from 2.4 the button may lead to
    // anything from 3.0 up to, but not including, 4.0.
    const float level = player.GetPlayerLevel();
    debug.HandleOnUIButtonClicked("017");
    EXPECT_EQ(std::floor(player.GetPlayerLevel()), std::floor(level) + 1.0f)
        << "one level, however far a million goes";

    debug.HandleOnUIButtonClicked("018");
    auto& data = Main<DataManager>();
    for (int k = 0; k < 30; ++k) {
        // Pads the number to three digits: 7 gives _C007 and 12 gives _C012. Ids without a
        // crafting record are skipped.
        const std::string id = (k < 10 ? "_C00" : "_C0") + std::to_string(k);
        if (data.GetCraftingItemDataByID(id)) {
            EXPECT_GE(player.GetItemQuant(id), 1000) << id;
        }
    }
    auto& unlocked = World().GetPlayerInstance().UnlockedAccessories;
    debug.HandleOnUIButtonClicked("019");
    // The second click must add nothing. The set drops duplicates, so equal sizes mean that each
    // accessory is listed once, and the next check that none is left out.
    debug.HandleOnUIButtonClicked("019");
    EXPECT_EQ(std::set<std::string>(unlocked.begin(), unlocked.end()).size(), unlocked.size());
    EXPECT_EQ(unlocked.size(), data.GetAccessories().size());

    const std::int64_t cheated = World().GetPlayerInstance().TimeCheated;
    for (int i = 0; i < 4; ++i)
        debug.HandleOnUIButtonClicked("001");
    // Each click adds one hour, 3600 seconds, so four add 14400.
    EXPECT_EQ(World().GetPlayerInstance().TimeCheated, cheated + 4 * 3600);
    EXPECT_EQ(CountInfo("Debug Item Clicked: 001"), 4);
    // Only whole hours are shown: 14459 seconds are 4 hours and 59 seconds, and the seconds are
    // dropped.
    EXPECT_EQ(OnScreenDebugMenu::ElapsedText(30.0f, 4 * 3600 + 59),
              "FPS: 30.0\nTime Elapsed:\nDays: 0\nHours: 4");
}

} // namespace
