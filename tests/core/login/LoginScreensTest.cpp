/*
 * Checks the login scene's panels and buttons against scripted doubles, then the account list's
 * layout against the real templates. The main fixture builds a small scene by hand: a container
 * makes account cards from a template, and the selection panel fills its content object with them
 * from the accounts the doubles return. Tests drive the panel, the privacy dialog or the login
 * manager through public calls or raised button events, then read back object flags, texts, the
 * journal and the log. Much of the set-up depends on order, since child objects are created before
 * the component that works with them. The layout fixture skips the panel's own listing and
 * measures rows made directly by the factory.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/composition/CoreBindings.h"
#include "core/login/AccountPanel.h"
#include "core/login/AccountSelectionPanel.h"
#include "core/login/LoginSceneManager.h"
#include "core/login/ModalDialogueGDPR.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/RoutineContainer.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/GlobalSettings.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/device/ScriptedAppVersion.h"
#include "engine/device/ScriptedBrowserLinks.h"
#include "engine/device/ScriptedDeviceLanguage.h"
#include "engine/device/ScriptedNetworkReachability.h"
#include "engine/device/ScriptedSafeArea.h"
#include "engine/di/Container.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRegistration.h"
#include "tests/core/services/ServiceFixtures.h"
#include "tests/core/startup/StartUpFixture.h"
#include "tests/engine/scene/TemplateFixture.h"

namespace {

using namespace Quillmere;
using StartUpTests::StartUpDoubles;

// The update time is 30 days after the creation time, so 5 March becomes 4 April and a card that
// mixed up the two dates would show it. The level and both ids are passed in so that each card can
// be told apart.
DeviceAccount Account(std::uint32_t gameUserId, const std::string& accountId, int level) {
    DeviceAccount account;
    account.userAccount.account_id = accountId;
    account.userGame.id = gameUserId;
    account.userGame.public_.level = level;
    account.userGame.created_on = 1236211200; // 5 March 2009, midday-safe in any zone
    account.userGame.updated_on = 1236211200 + 86400 * 30;
    return account;
}

class LoginScreensTest : public StartUpTests::StartUpFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        // The names registered here are the type names used in the template's JSON below, so they
        // have to match it and be in place before a card is made.
        registry.Register<AccountPanel>("AccountPanel");
        registry.Register<Engine::Button>("Button");
        registry.Register<Engine::Text>("Text");
        // The nesting matters: the tests read the texts by path, such as Lines/LevelText, so
        // moving a child here means changing those paths too.
        WriteTemplate("AccountPanel", R"({"name": "AccountPanel",
            "components": [{"type": "AccountPanel"}, {"type": "Button"}],
            "children": [{"name": "NameText", "components": [{"type": "Text"}]},
                         {"name": "Lines", "children": [
                             {"name": "LevelText", "components": [{"type": "Text"}]},
                             {"name": "StartedText", "components": [{"type": "Text"}]},
                             {"name": "UpdatedText", "components": [{"type": "Text"}]}]}]})");
        WriteScene("LoginScene", R"({"scene": "LoginScene", "objects": []})");
        WriteScene("MainScene", R"({"scene": "MainScene", "objects": []})");
        // The template loader and the factory binding are given to the container before it starts,
        // and the factory is resolved from it further down.
        project.SetTemplateLoader(templates);
        project.BindFactory<AccountPanel::Factory>("AccountPanel").WithObjectName("AccountPanel");
        project.Start();
        scenes = std::make_unique<Engine::SceneManager>(templates, project);
        scenes->LoadScene("LoginScene");

        Engine::SceneObject* host = Engine::SceneObject::Create("RoutineContainer");
        routines = host->AddComponent<RoutineContainer>();
        InitialiseStartUp(startUp);

        // Each pass makes the new object the parent of the next, giving a single chain from Panel
        // down to Content. The chain has to agree with AccountSelectionPanel::ContentPath, because
        // Card finds the cards through that path. The panel component is added last, when the
        // whole chain exists.
        Engine::SceneObject* panelObject = Engine::SceneObject::Create("AccountSelectionPanel");
        Engine::SceneObject* parent = panelObject;
        for (const char* name : {"Panel", "BackingMask", "ScrollView", "Viewport", "Content"})
            parent = Engine::SceneObject::Create(name, parent);
        panel = panelObject->AddComponent<AccountSelectionPanel>();
        panel->Initialize(project.Resolve<AccountPanel::Factory>(), doubles, startUp);
    }
    void TearDown() override {
        scenes.reset();
        TemplateFixture::TearDown();
    }
    // Gives null when the content object, the card or its component is missing, so a test can
    // assert on the result before using it. The index follows the order of the accounts in the
    // doubles.
    AccountPanel* Card(std::size_t index) {
        Engine::SceneObject* content = panel->GetSceneObject().FindChild(AccountSelectionPanel::ContentPath);
        Engine::SceneObject* card = content ? content->GetChild(index) : nullptr;
        return card ? card->GetComponent<AccountPanel>() : nullptr;
    }
    // Has no null checks: the path must name a child of the card that carries a Text, as the
    // template above provides.
    static std::string TextOf(AccountPanel& card, const char* path) {
        return card.GetSceneObject().FindChild(path)->GetComponent<Engine::Text>()->GetText();
    }

    GameLoadManager startUp;
    AccountSelectionPanel* panel = nullptr;
};

// A second Show has to replace the cards of the first. If it only added to them, the count would
// be 4 instead of 2.
TEST_F(LoginScreensTest, ShowingTheListAgainListsEachAccountOnce) {
    doubles.deviceAccounts = std::vector<DeviceAccount>{Account(17, "acc-17", 4), Account(18, "acc-18", 9)};
    panel->Show(true);
    panel->Show(true);
    RunFrames(1); // the replaced cards go at the end of the frame
    EXPECT_EQ(panel->CardCount(), 2u);

    AccountPanel* first = Card(0);
    ASSERT_NE(first, nullptr);
    // The shown name is built from the game user id, 17, and not from the account id acc-17.
    EXPECT_EQ(TextOf(*first, "NameText"), "GUEST - 17");
    EXPECT_EQ(TextOf(*first, "Lines/LevelText"), "4");
    // Dates are written as month, day and year without leading zeros, the year counted within its
    // century: 5 March 2009 gives 3/5/9.
    EXPECT_EQ(TextOf(*first, "Lines/StartedText"), "3/5/9");
    EXPECT_EQ(TextOf(*first, "Lines/UpdatedText"), "4/4/9");

    panel->Hide();
    // Hiding brings the count to zero at once, with no frame run in between.
    EXPECT_EQ(panel->CardCount(), 0u);
    EXPECT_FALSE(panel->GetSceneObject().IsActiveSelf());
}

TEST_F(LoginScreensTest, TappingACardLogsInToThatAccountAsAGuest) {
    doubles.deviceAccounts = std::vector<DeviceAccount>{Account(17, "acc-17", 4), Account(18, "acc-18", 9)};
    panel->Show(true);
    ASSERT_NE(Card(1), nullptr);
    // Card 1 is the second account, so a tap that always used the first one would journal acc-17
    // and fail below.
    Card(1)->OnTap();
    EXPECT_FALSE(panel->GetSceneObject().IsActiveSelf());
    ASSERT_FALSE(journal.empty());
    // The entries are counted from the end, so whatever was journalled earlier does not matter.
    // The last four are the recovery, LoadGame and two more.
    EXPECT_EQ(journal[journal.size() - 4], "RecoverAccount acc-18"); // then the world load and save
    EXPECT_EQ(journal[journal.size() - 3], "LoadGame");
}

TEST_F(LoginScreensTest, AFailedListingLeavesTheListEmpty) {
    // An unset optional stands for a listing that failed, which differs from a successful listing
    // with no accounts in it.
    doubles.deviceAccounts.reset();
    panel->Show(true);
    EXPECT_EQ(panel->CardCount(), 0u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "could not be listed"));
}

// The dialog gets its two buttons as children before the component is added, and a frame runs
// before the window is shown. The counter tells apart showing Submit, which ticking does, from
// accepting, which only the raised click does.
TEST_F(LoginScreensTest, ThePrivacyTermsAreAcceptedOnlyBySubmitting) {
    Engine::SceneObject* dialogObject = Engine::SceneObject::Create("GDPRPrivacyPanel");
    Engine::SceneObject::Create("Submit", dialogObject)->AddComponent<Engine::Button>();
    Engine::SceneObject::Create("Privacy", dialogObject)->AddComponent<Engine::Button>();
    auto* dialog = dialogObject->AddComponent<ModalDialogueGDPR>();
    RunFrames(1);
    int accepted = 0;
    dialog->ShowGDPRWindow([&] { ++accepted; });
    EXPECT_FALSE(dialog->IsSubmitShown());
    dialog->ToggleAcceptance(true);
    EXPECT_TRUE(dialog->IsSubmitShown());
    dialog->ToggleAcceptance(false);
    EXPECT_FALSE(dialog->IsSubmitShown());
    // Ticking and unticking must not run the callback, so the count is still zero after both.
    EXPECT_EQ(accepted, 0);

    dialog->ToggleAcceptance(true);
    dialogObject->FindChild("Submit")->GetComponent<Engine::Button>()->OnClick.Raise();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(dialogObject->IsActiveSelf());
}

TEST_F(LoginScreensTest, TheAcceptanceBoxShowsSubmitAndThePrivacyButtonOpensTheBuildsPage) {
    Engine::SceneObject* dialogObject = Engine::SceneObject::Create("GDPRPrivacyPanel");
    for (const char* name : {"Submit", "Privacy"})
        Engine::SceneObject::Create(name, dialogObject)->AddComponent<Engine::Button>();
    auto* box = Engine::SceneObject::Create("Toggle", dialogObject)->AddComponent<Engine::Toggle>();
    // The box starts unticked without raising its change event. The later SetIsOn(true) is then a
    // real change, which the dialog has to hear about by itself, as ToggleAcceptance is not called
    // in this test.
    box->SetIsOnWithoutNotify(false);
    auto* dialog = dialogObject->AddComponent<ModalDialogueGDPR>();
    auto* audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
    Engine::ScriptedBrowserLinks browser;
    GlobalSettings settings;
    settings.PrivacyPolicyURL = "https://privacy.test/roostel";
    dialog->Initialise(*audio, browser, settings);
    RunFrames(1);
    dialog->ShowGDPRWindow([] {});
    box->SetIsOn(true);
    EXPECT_TRUE(dialog->IsSubmitShown());
    box->SetIsOn(false);
    EXPECT_FALSE(dialog->IsSubmitShown());
    dialogObject->FindChild("Privacy")->GetComponent<Engine::Button>()->OnClick.Raise();
    // Comparing the whole list proves that one click opened one page, and that the address came
    // from the settings.
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://privacy.test/roostel"});
}

TEST_F(LoginScreensTest, ButtonsSwitchedOffInTheSceneAreNoLoginButtons) {
    // Scenes are injected before their objects are switched on: the buttons' own flags decide.
    Engine::SceneObject* root = Engine::SceneObject::Create("Login");
    // With the root off, no button is active in the hierarchy. Code that asked for that instead of
    // each button's own flag would find no buttons at all.
    root->SetActive(false);
    Engine::SceneObject* buttons = Engine::SceneObject::Create("Buttons", root);
    for (const char* name : {"NewGame", "Login", "Spare", "Facebook", "Recover", "Back"})
        Engine::SceneObject::Create(name, buttons)->AddComponent<Engine::Button>();
    // Spare sits between Login and Facebook, so counting it would shift the codes of the buttons
    // after it.
    buttons->FindChild("Spare")->SetActive(false);
    auto* overlay = Engine::SceneObject::Create("Overlay")->AddComponent<SplashScreenLoader>();
    auto* audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
    GameLoginManager login;
    auto* scene = buttons->AddComponent<LoginSceneManager>();
    scene->Initialise(analytics, login, startUp, *panel, *overlay, *audio, *scenes);
    scene->ButtonPress(LoginSceneManager::BUTTON_LOGIN);
    std::string row;
    for (const char* name : {"NewGame", "Login", "Spare", "Facebook", "Recover", "Back"})
        row += buttons->FindChild(name)->IsActiveSelf() ? '1' : '0';
    // The digits follow the order of the names above. NewGame and Login go off, Spare stays off
    // because the manager leaves it alone, and the last three come on.
    EXPECT_EQ(row, "000111");
}

// There are two rows: codes 0 and 1 for the first choice, codes 2 to 4 for the ways to log in. The
// steps go from nothing shown, to the first row when accounts are found, to the second on Login,
// and back again by Back or by a cancelled Facebook login.
TEST_F(LoginScreensTest, TheButtonRowsFollowTheStartUpAndEndWithTheScene) {
    Engine::SceneObject* root = Engine::SceneObject::Create("Login");
    Engine::SceneObject* buttons = Engine::SceneObject::Create("Buttons", root);
    for (const char* name : {"NewGame", "Login", "Facebook", "Recover", "Back"})
        Engine::SceneObject::Create(name, buttons)->AddComponent<Engine::Button>();
    auto* overlay = Engine::SceneObject::Create("Overlay")->AddComponent<SplashScreenLoader>();
    auto* audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
    GameLoginManager login;
    auto* scene = buttons->AddComponent<LoginSceneManager>();
    scene->Initialise(analytics, login, startUp, *panel, *overlay, *audio, *scenes);
    auto shown = [&] {
        std::string row;
        for (int code = 0; code < 5; ++code)
            row += scene->IsButtonShown(code) ? '1' : '0';
        return row;
    };
    EXPECT_EQ(shown(), "00000");
    startUp.OnAccountsFoundForDevice.Raise();
    EXPECT_EQ(shown(), "11000");
    buttons->FindChild("Login")->GetComponent<Engine::Button>()->OnClick.Raise();
    EXPECT_EQ(shown(), "00111");
    scene->ButtonPress(LoginSceneManager::BUTTON_BACK);
    EXPECT_EQ(shown(), "11000");
    // The second row is opened again first. Otherwise the first row would already be showing and
    // the cancel event would have nothing to change.
    scene->ButtonPress(LoginSceneManager::BUTTON_LOGIN);
    login.OnFacebookLoginCancelled.Raise(&login, Tarnwick::EventArgs{});
    EXPECT_EQ(shown(), "11000");

    Engine::SceneObject::Destroy(root);
    RunFrames(1);
    login.OnFacebookLoginCancelled.Raise(&login, Tarnwick::EventArgs{}); // reaches no destroyed button
    // The login object outlives the scene's buttons here, so the manager has to take its handler
    // off when it is destroyed. An empty event proves that it did.
    EXPECT_TRUE(login.OnFacebookLoginCancelled.Empty());
}

TEST_F(LoginScreensTest, TheManagerLoadsTheSceneAfterItsOwnInTheBuild) {
    auto* overlay = Engine::SceneObject::Create("Overlay")->AddComponent<SplashScreenLoader>();
    auto* audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
    GameLoginManager login;
    auto* scene = Engine::SceneObject::Create("Login")->AddComponent<LoginSceneManager>();
    scene->Initialise(analytics, login, startUp, *panel, *overlay, *audio, *scenes);
    // The build order is set after Initialise, so the manager has to look up the following scene
    // at the time of loading and not keep one from earlier.
    scenes->SetBuildOrder(Engine::BuildSceneOrder({"LoginScene", "MainScene"}));
    scene->LoadMainScene();
    EXPECT_EQ(Engine::SceneRegistry::Instance().GetActiveScene().GetName(), "MainScene");
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "No scene follows"));
}

} // namespace

namespace {

// The account list as the login scene has it: the real panel and row templates, laid out on a canvas.
class AccountListLayoutTest : public TestSupport::FrameFixture {
protected:
    // The loader is constructed from the registry, so the registry is declared before it and is
    // destroyed after it.
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container container{"Login"};
};

TEST_F(AccountListLayoutTest, ThreeAccountsAreThreeRowsOneBelowAnotherInsideTheList) {
    // Both sets of types are registered before Instantiate, since the real templates name engine
    // UI types as well as the game's own components.
    Engine::UIRegistration::RegisterTypes(registry);
    CoreBindings::RegisterComponents(registry);
    container.SetTemplateLoader(templates);
    container.BindFactory<AccountPanel::Factory>("AccountPanel").WithObjectName("AccountPanel");
    container.Start();
    Engine::SceneObject* canvas = Engine::SceneObject::Create("Canvas");
    Engine::RectTransform::Ensure(*canvas);
    canvas->AddComponent<Engine::Canvas>();
    Engine::SceneObject* list = templates.Instantiate("Login/AccountSelectionPanel", canvas);
    ASSERT_NE(list, nullptr);
    Engine::SceneObject* content = list->FindChild(AccountSelectionPanel::ContentPath);
    ASSERT_NE(content, nullptr);
    auto& rows = container.Resolve<AccountPanel::Factory>();
    // The rows come straight from the factory, so no account listing or login service is needed to
    // test the layout.
    for (std::uint32_t id : {17u, 18u, 19u})
        rows.Create(*content, Account(id, "acc-" + std::to_string(id), 3), {});
    list->SetActive(true); // shown, as after "My accounts"
    // The layout is brought up to date before and after the frame, so the corners read below
    // include any change made while the frame ran.
    Engine::Canvas::UpdateAll();
    RunFrames(1);
    Engine::Canvas::UpdateAll();

    ASSERT_EQ(content->GetChildCount(), 3u);
    std::vector<Engine::Rect> placed;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto corners = Engine::RectTransform::Ensure(*content->GetChild(i)).GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right, which makes them the minimum
        // and maximum of the rectangle. Heights grow upwards, so a lower row has smaller y values.
        placed.push_back(Engine::Rect::MinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}));
        EXPECT_GT(placed.back().height, 100.0f) << "row " << i << " has room for its lines";
    }
    // Each row's top may touch the bottom of the row before it but not pass it, so overlapping
    // rows fail and rows without a gap are accepted.
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_LE(placed[i].yMax(), placed[i - 1].yMin()) << "row " << i << " lies below the one before";
    const auto panel = Engine::RectTransform::Ensure(*list->FindChild("Panel")).GetWorldCorners();
    // Checking the last row's lower edge is enough for the bottom of the list, as the loop above
    // has shown that the other rows lie higher.
    EXPECT_GE(placed.back().yMin(), panel[0].y) << "the third row is inside the panel";
    // The lines of a row, one below another.
    Engine::SceneObject* row = content->GetChild(0);
    // Starting from the largest float lets the first line pass whatever its position. After that,
    // above holds the bottom of the previous line, and half a unit of overlap is allowed for
    // rounding.
    float above = std::numeric_limits<float>::max();
    for (const char* line : {"NameText", "LevelText", "StartedText", "UpdatedText"}) {
        const auto corners = Engine::RectTransform::Ensure(*row->FindChild(line)).GetWorldCorners();
        EXPECT_LE(corners[1].y, above + 0.5f) << line;
        above = corners[0].y;
    }
}

} // namespace
