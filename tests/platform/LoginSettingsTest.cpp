/*
 * Checks that settings read from JSON into the installer's LoginSettingsInstance are the ones the
 * container resolves after InstallBindings and Start, and that a key missing from the JSON keeps
 * its default value.
 */
#include <gtest/gtest.h>

#include "engine/io/JsonRecord.h"
#include "platform/LoginSettingsInstaller.h"

TEST(LoginSettings, TheInstallerBindsTheBuildsSettingsReadFromItsFile) {
    Tarnwick::LoginSettingsInstaller installer;
    ASSERT_TRUE(Engine::Json::FromJsonOverwrite(R"({"SaveLocally":true,"SAVE_VERSION_SPEC":3})",
                                                installer.LoginSettingsInstance));
    Engine::Container project("Project");
    installer.InstallBindings(project);
    project.Start();
    const auto& settings = project.Resolve<Tarnwick::LoginSettings>();
    EXPECT_TRUE(settings.SaveLocally);
    EXPECT_EQ(settings.SAVE_VERSION_SPEC, 3);
    EXPECT_EQ(settings.MINIMUM_SAVE_VERSION, 1); // a key the file leaves out keeps the build's default
}
