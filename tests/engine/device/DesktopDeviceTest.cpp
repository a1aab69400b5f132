#include <gtest/gtest.h>

#include <string>

#include "engine/device/DesktopDeviceIdentity.h"
#include "engine/device/DesktopDeviceLanguage.h"
#include "engine/io/Files.h"
#include "support/TempDir.h"

using Engine::SystemLanguage;

TEST(DesktopDeviceLanguage, LocaleNamesMapToSystemLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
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
    Engine::DesktopDeviceIdentity second(fallback);
    const std::string id = first.DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id, second.DeviceUniqueIdentifier());
    if (auto machineId = Engine::Files::Exists("/etc/machine-id") ? Engine::Files::ReadText("/etc/machine-id")
                                                                  : std::nullopt) {
        EXPECT_EQ(machineId->find(id), std::string::npos);
    }
}

TEST(DeviceIdentity, MaskedFormShowsTooLittleToReuse) {
    EXPECT_EQ(Engine::IDeviceIdentity::Masked("3f9a0c1d2e3f40516273849abcdef012"), "3f9a\xE2\x80\xA6(32)");
    EXPECT_EQ(Engine::IDeviceIdentity::Masked("short-id"), "\xE2\x80\xA6(8)");
    EXPECT_EQ(Engine::IDeviceIdentity::Masked(""), "(none)");
}
