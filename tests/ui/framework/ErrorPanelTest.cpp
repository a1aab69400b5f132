// The error popups over real panels built from the game's template: what the policy asks for grows in
// behind the blocker under the popup host, its close button hides it once and runs the action, and a
// panel asked to stay is only hidden.

#include <gtest/gtest.h>

#include <string>

#include "FrameworkFixture.h"
#include "core/startup/ErrorPopupManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/RemoteErrorHandler.h"
#include "engine/device/ScriptedBrowserLinks.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/platform/PlatformTestDoubles.h"

namespace {

using namespace Quillmere;

// Runs the popup manager over real panels, with the error policy and the game's start-up as the
// two sources that ask for them. Tests raise a request on handler or startUp, find the panel as a
// child of the host and press its close button. Closing takes time: the panel first shrinks over a
// few frames, and only then is it destroyed or hidden. That is why the checks come in pairs,
// before and after RunFrames.
class ErrorPanelTest : public FrameworkTests::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        settings.Initialize(global, device);
        // The host needs a canvas of its own, since panels are made as its children and Panel
        // looks them up by index.
        host = MakeCanvas("ErrorPopupManager", 0).GetSceneObject().AddComponent<ErrorPopupManager>();
        host->Initialize(project.Resolve<ErrorPanel::Factory>(), handler, startUp, settings, browser);
    }

    Engine::SceneObject* Panel(std::size_t index) const { return host->GetSceneObject().GetChild(index); }
    static std::string Text(Engine::SceneObject& panel, const char* path) {
        return panel.FindChild(path)->GetComponent<Engine::Text>()->GetText();
    }
    static Engine::Button& Close(Engine::SceneObject& panel) {
        return *panel.FindChild(ErrorPanel::CloseButtonPath)->GetComponent<Engine::Button>();
    }
    // The inner child named Panel is what grows and shrinks, not the root that carries the canvas
    // and the component.
    static float Scale(Engine::SceneObject& panel) {
        return panel.FindChild("Panel")->GetTransform().GetLocalScale().x;
    }

    PlatformTests::TestGlobalSettings global;
    Engine::ScriptedDeviceIdentity device;
    Tarnwick::PlatformSettingsManager settings;
    RemoteErrorHandler handler;
    GameLoadManager startUp;
    Engine::ScriptedBrowserLinks browser;
    ErrorPopupManager* host = nullptr;
};

TEST_F(ErrorPanelTest, APolicyRequestGrowsInBehindTheBlockerAndItsButtonRunsTheActionOnce) {
    int retried = 0;
    // Goes through the handler and not to the host, so the link that Initialize made between the
    // two is tested too.
    handler.ShowErrorWithAction("ERROR_RELOAD", "The game must reload", [&] { ++retried; });
    Engine::SceneObject* panel = Panel(0);
    // The lookups below follow the pointer, so a missing panel has to end the test here.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetName(), "ErrorPanel");
    EXPECT_EQ(Text(*panel, ErrorPanel::TitlePath), "ERROR_RELOAD");
    EXPECT_EQ(Text(*panel, ErrorPanel::DescriptionPath), "The game must reload");
    EXPECT_EQ(Blocker().OpenRequestCount(), 1u);
    // The same rule as for each canvas that asks for the blocker: one order above it.
    EXPECT_EQ(panel->GetComponent<Engine::Canvas>()->GetSortingOrder(),
              Blocker().GetSceneObject().GetComponent<Engine::Canvas>()->GetSortingOrder() + 1);
    RunFrames(6);
    EXPECT_EQ(Scale(*panel), 1.0f);

    Close(*panel).OnClick.Raise();
    Close(*panel).OnClick.Raise(); // a second tap during the hide does nothing
    // Switched off by the first tap, before a frame has run; the raised clicks still arrive, so
    // the single retry at the end shows that the panel guards itself as well.
    EXPECT_FALSE(Close(*panel).GetInteractable());
    // The panel stops counting as open as soon as the hide begins, although its object lives on
    // until the hide has ended.
    EXPECT_EQ(host->OpenPanelCount(), 0u);
    EXPECT_EQ(retried, 0) << "the action runs once the panel has hidden";
    // A panel that is on its way out cannot be shown again; a further error needs a new one.
    EXPECT_THROW(panel->GetComponent<ErrorPanel>()->AddPopUp(), std::logic_error);
    RunFrames(7);
    EXPECT_EQ(retried, 1);
    EXPECT_EQ(host->GetSceneObject().GetChildCount(), 0u); // destroyed once hidden
    EXPECT_EQ(Blocker().OpenRequestCount(), 0u);
}

TEST_F(ErrorPanelTest, TheUpdatePanelStaysHiddenRatherThanDestroyed) {
    // The address must be in place before the event below, as the button's action sends the player
    // there.
    settings.Data = Tarnwick::PlatformSettingsData{};
    settings.Data->store_url_web = "https://store.example/roostel";
    startUp.OnGameVersionInvalid.Raise();
    Engine::SceneObject* panel = Panel(0);
    ASSERT_NE(panel, nullptr);
    Blocker().OnTapped();
    EXPECT_TRUE(panel->GetComponent<ErrorPanel>()->Showing()) << "its blocker cannot close it";
    // Closes through its own button, which the tap on the blocker could not do.
    Close(*panel).OnClick.Raise();
    RunFrames(7);
    // The object is still there where the error panel's was destroyed. This has to hold before the
    // next line reads the child.
    ASSERT_EQ(host->GetSceneObject().GetChildCount(), 1u);
    EXPECT_FALSE(Panel(0)->IsActiveSelf());
    // The whole list is compared, so the page must have been opened exactly once.
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://store.example/roostel"});
}

} // namespace
