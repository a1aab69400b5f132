#include <gtest/gtest.h>

#include "core/content/AssetManager.h"
#include "core/content/ContentFixture.h"
#include "core/content/DLCManager.h"
#include "core/content/FontManager.h"
#include "core/content/LocalisationManager.h"
#include "core/content/UDataManager.h"
#include "engine/device/ScriptedAppVersion.h"
#include "engine/device/ScriptedDeviceLanguage.h"
#include "engine/device/ScriptedNetworkReachability.h"
#include "engine/device/ScriptedSafeArea.h"
#include "engine/di/Container.h"
#include "engine/runtime/FrameFixture.h"
#include "shared/ScriptedHttpClient.h"

using namespace Quillmere;

namespace {

class ContentWiring : public TestSupport::FrameFixture {};

} // namespace

// The content managers as a container builds them: every collaborator arrives through the injected
// method, and the catalogue's preload routine is not mistaken for it.
TEST_F(ContentWiring, TheContainerInjectsEveryContentManager) {
    ContentTests::ContentFolders folders;
    folders.Resource("Localisation", R"({"jsonVersion":1,"LocalisationData":[{"ID":"HELLO","en":"Hello"}]})");
    auto http = std::make_shared<TestSupport::ScriptedHttpClient>();
    Tarnwick::PlatformSettingsManager settings;
    ContentTests::Build build;
    Engine::ScriptedDeviceLanguage language;
    Engine::ScriptedNetworkReachability reachability;
    Engine::ScriptedAppVersion version;
    Engine::ScriptedSafeArea safeArea;
    Tarnwick::DeviceManager device(build, "https://platform.test",
                                   {http, &language, &reachability, &version, &safeArea});
    {
        Engine::Container container("Project");
        container.BindInstance<Engine::IHttpClient>(*http);
        container.BindInstance(device);
        container.BindInstance(folders.encryption);
        container.BindInstance<IContentDownloadSetting>(folders.setting);
        container.BindInstance(settings);
        container.BindSingle<AssetManager::BundleManager>();
        container.BindSingle<UDataManager>();
        container.BindAlias<IDataBlobSource, UDataManager>();
        container.BindSingle<AssetManager>();
        container.BindAlias<ITextAssetSource, AssetManager>();
        container.BindSingle<DataManager>();
        container.BindSingle<DLCManager>();
        container.BindSingle<LocalisationManager>().Eager();
        container.BindSingle<FontManager>();
        container.Start();

        EXPECT_EQ(container.Resolve<LocalisationManager>().GetStringByID("HELLO"), "Hello")
            << "filled from the built-in texts through the data manager and the data-file reader";
        FontManager::Font font;
        container.Resolve<FontManager>().GetFontAsync("Body",
                                                      [&](FontManager::Font f) { font = std::move(f); });
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetName(), "Arial.ttf");
        EXPECT_FALSE(container.Resolve<DLCManager>().DLCEndPoint().has_value()) << "no platform settings yet";
        EXPECT_EQ(AssetManager::SpriteBundleForID("_B001"), "birdsprites");
        bool answered = false;
        container.Resolve<AssetManager>().GetTextAssetAsync(
            "Localisation", [&](std::optional<std::string>) { answered = true; });
        RunFrames(5);
        EXPECT_TRUE(answered) << "the catalogue reaches its bundle manager";
    }
}
