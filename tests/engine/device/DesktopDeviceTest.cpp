/*
 * Checks the desktop's device services: locale names mapped to languages, a stable device
 * identifier and its masked form, and sharing a file by copying it. The share test points the
 * global persistent data path at a temporary folder, because the copy lands in a folder below that
 * path, and puts the previous path back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/device/DesktopDeviceIdentity.h"
#include "engine/device/DesktopDeviceLanguage.h"
#include "engine/device/DesktopShareSheet.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Engine::SystemLanguage;

TEST(DesktopDeviceLanguage, LocaleNamesMapToSystemLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The rows cover both separators, `_` and `-`, and suffixes such as `.UTF-8` and `@latin`,
    // which do not affect the result. The region matters for Chinese: TW gives Traditional, CN
    // gives Simplified, and a bare `zh` gives the general value.
    const Case cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German},
        {"pt", SystemLanguage::Portuguese},
        {"en-GB", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"he_IL", SystemLanguage::Hebrew},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"tlh", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::DesktopDeviceLanguage::FromLocaleName(c.locale), c.language) << c.locale;
    }
}

TEST(DesktopDeviceIdentity, IsStableAndNeverTheRawMachineId) {
    TestSupport::TempDir folder;
    const auto fallback = folder.Path() / "device-id";
    Engine::DesktopDeviceIdentity first(fallback);
    // Both objects get the same fallback path, so they must agree whichever source the identifier
    // comes from.
    Engine::DesktopDeviceIdentity second(fallback);
    const std::string id = first.DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id, second.DeviceUniqueIdentifier());
    // The machine id file does not exist on every system; without it this check is skipped and the
    // length and stability checks still count.
    if (auto machineId = Engine::Files::Exists("/etc/machine-id") ? Engine::Files::ReadText("/etc/machine-id")
                                                                  : std::nullopt) {
        // A substring search is used because the file's text ends in a newline, so comparing for
        // inequality would pass even if the raw id were returned.
        EXPECT_EQ(machineId->find(id), std::string::npos);
    }
}

TEST(DeviceIdentity, MaskedFormShowsTooLittleToReuse) {
    // A long identifier keeps its first four characters, then an ellipsis in UTF-8 and the full
    // length, 32. The 8-character one shows its length alone, since four characters would give
    // away half of it.
    EXPECT_EQ(Engine::IDeviceIdentity::Masked("3f9a0c1d2e3f40516273849abcdef012"), "3f9a\xE2\x80\xA6(32)");
    EXPECT_EQ(Engine::IDeviceIdentity::Masked("short-id"), "\xE2\x80\xA6(8)");
    EXPECT_EQ(Engine::IDeviceIdentity::Masked(""), "(none)");
}

TEST(DesktopShareSheet, ASharedFileIsCopiedIntoSharedAndLogged) {
    TestSupport::TempDir folder;
    TestSupport::LogCapture log;
    const auto previous = Engine::AppFolders::PersistentDataPath();
    Engine::AppFolders::SetPersistentDataPath(folder.Path());
    // The brackets check that the name is taken literally, both for the copy and in the log line.
    const std::filesystem::path photo = folder.Path() / "Photos" / "SavedPhoto[a].jpg";
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(photo, "jpeg bytes"));
    Engine::DesktopShareSheet sheet;
    sheet.ShareFile(photo);
    sheet.ShareFile(photo); // again: the copy is replaced
    EXPECT_EQ(Engine::Files::ReadText(folder.Path() / "Shared" / "SavedPhoto[a].jpg"), "jpeg bytes");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Shared SavedPhoto[a].jpg"));

    // Clearing the log leaves just the failed share's messages for the checks below.
    log.Clear();
    sheet.ShareFile(folder.Path() / "Photos" / "missing.jpg");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Shared" / "missing.jpg"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Could not share"));
    EXPECT_FALSE(log.AnyContains("Shared missing"));
    Engine::AppFolders::SetPersistentDataPath(previous);
}
