// The error popups over real panels built from their template: what the policy asks for shows under
// the popup host, its close button runs the action, and a panel asked to stay is only hidden.

#include <gtest/gtest.h>

#include <string>

#include "core/startup/ErrorPanel.h"
#include "core/startup/ErrorPopupManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/RemoteErrorHandler.h"
#include "engine/device/ScriptedBrowserLinks.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/scene/TemplateFixture.h"
#include "tests/platform/PlatformTestDoubles.h"

namespace {

using namespace Quillmere;

class ErrorPanelTest : public TestSupport::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        registry.Register<ErrorPanel>("ErrorPanel");
        registry.Register<Engine::Button>("Button");
        registry.Register<Engine::Text>("Text");
        // The object names spell out the paths that the ErrorPanel path constants look up. Text
        // and Close use the objects and components they find without a null check, so names here
        // and those constants have to change together.
        WriteTemplate("ErrorPanel", R"({"name": "ErrorPanel", "components": [{"type": "ErrorPanel"}],
            "children": [{"name": "Panel", "children": [
                {"name": "BackingMask", "children": [
                    {"name": "Title", "components": [{"type": "Text"}]},
                    {"name": "Description", "components": [{"type": "Text"}]}]},
                {"name": "CloseButton", "components": [{"type": "Button"}]}]}]})");
        project.SetTemplateLoader(templates);
        // The factory is bound to the template of the same name, and the alias lets the host ask
        // for IErrorPanelFactory without knowing the concrete type. Both bindings come before
        // Start, and Resolve follows it.
        project.BindFactory<ErrorPanel::Factory>("ErrorPanel").WithObjectName("ErrorPanel");
        project.BindAlias<IErrorPanelFactory, ErrorPanel::Factory>();
        project.Start();
        settings.Initialize(global, device);
        host = Engine::SceneObject::Create("ErrorPopupManager")->AddComponent<ErrorPopupManager>();
        host->Initialize(project.Resolve<IErrorPanelFactory>(), handler, startUp, settings, browser);
    }

    Engine::SceneObject* Panel(std::size_t index) const { return host->GetSceneObject().GetChild(index); }
    static std::string Text(Engine::SceneObject& panel, const char* path) {
        return panel.FindChild(path)->GetComponent<Engine::Text>()->GetText();
    }
    // Raises the click event directly, so no pointer input, layout or hit test takes part.
    static void Close(Engine::SceneObject& panel) {
        panel.FindChild(ErrorPanel::CloseButtonPath)->GetComponent<Engine::Button>()->OnClick.Raise();
    }

    Engine::Container project{"Project"};
    PlatformTests::TestGlobalSettings global;
    Engine::ScriptedDeviceIdentity device;
    Tarnwick::PlatformSettingsManager settings;
    RemoteErrorHandler handler;
    GameLoadManager startUp;
    Engine::ScriptedBrowserLinks browser;
    // Set in SetUp and owned by its scene object, so the fixture never deletes it.
    ErrorPopupManager* host = nullptr;
};

TEST_F(ErrorPanelTest, APolicyRequestShowsItsTextsAndTheButtonRunsItsAction) {
    int retried = 0;
    handler.ShowErrorWithAction("ERROR_RELOAD", "The game must reload", [&] { ++retried; });
    Engine::SceneObject* panel = Panel(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetName(), "ErrorPanel");
    EXPECT_EQ(Text(*panel, ErrorPanel::TitlePath), "ERROR_RELOAD");
    EXPECT_EQ(Text(*panel, ErrorPanel::DescriptionPath), "The game must reload");

    Close(*panel);
    EXPECT_EQ(retried, 1);
    // The panel stops counting as open during the click itself, while the child count is read
    // after one more frame because the object need not be gone at once.
    EXPECT_EQ(host->OpenPanelCount(), 0u);
    RunFrames(1);
    EXPECT_EQ(host->GetSceneObject().GetChildCount(), 0u); // destroyed once hidden
}

TEST_F(ErrorPanelTest, TheUpdatePanelStaysHiddenRatherThanDestroyed) {
    // Data is optional, so a record has to exist before the store address can be written through
    // it, and both are in place before the version event opens the panel.
    settings.Data = Tarnwick::PlatformSettingsData{};
    settings.Data->store_url_web = "https://store.example/roostel";
    startUp.OnGameVersionInvalid.Raise();
    Engine::SceneObject* panel = Panel(0);
    ASSERT_NE(panel, nullptr);
    Close(*panel);
    RunFrames(1);
    // An assertion rather than an expectation, since the next line dereferences Panel(0). One
    // child left but inactive is the difference from the policy popup above, whose object is gone
    // after the same single frame.
    ASSERT_EQ(host->GetSceneObject().GetChildCount(), 1u);
    EXPECT_FALSE(Panel(0)->IsActiveSelf());
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://store.example/roostel"});
}

} // namespace
