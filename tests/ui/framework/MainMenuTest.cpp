// The menus and their switcher over the real blocker: the events and the sound of opening and closing,
// one blocker request per open menu, taps on the blocker, and the switching table; then the UI manager.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/input/Input.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/HUD.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/CashShopMenu.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/menus/TaskMenu.h"

namespace {

using namespace FrameworkTests;
using Quillmere::Menu;
using Quillmere::MenuBase;

class Volumes : public Quillmere::IVolumeSettings {
public:
    float GetMusicVolume() const override { return 1.0f; }
    float GetSFXVolume() const override { return 1.0f; }
    float GetBirdVolume() const override { return 1.0f; }
    float GetAmbienceVolume() const override { return 1.0f; }
};

class MainMenuTest : public FrameworkFixture {
public:
    void SetUp() override {
        FrameworkFixture::SetUp();
        ui = Engine::SceneObject::Create("UI")->AddComponent<Quillmere::UIManager>();
        analytics.Initialize(analyticsService);
        analyticsService.Answer(Engine::AnalyticsDependencyStatus::Available);
        audio = Engine::SceneObject::Create("Audio")->AddComponent<Quillmere::AudioManager>();
        audio->Initialise(audioEngine, volumes);
        mainMenu.Initialize(Make<Quillmere::DeliveryMenuRefactor>("DeliveryMenu", delivery),
                            Make<Quillmere::SettingsMenu>("SettingsMenu", settings),
                            Make<Quillmere::CraftingMenuRefactor>("CraftingMenu", crafting),
                            Make<Quillmere::PhotoCameraMenu>("PhotoCameraMenu", camera), Blocker(),
                            Make<Quillmere::CashShopMenu>("CashShopMenu", cashShop), analytics,
                            Make<Quillmere::TaskMenu>("TaskMenu", task),
                            Make<Quillmere::ReservationMenuRefactor>("ReservationMenu", reservation),
                            Make<Quillmere::AdvertisingMenuRefactor>("AdvertisingMenu", advertising));
        mainMenu.OnMenuChanged().Subscribe([this](Menu menu) { changes.push_back(menu); });
    }

    // A closed menu on a canvas of its own, each of its events noted in `journal`.
    template <class T> T& Make(const std::string& name, T*& field) {
        Engine::SceneObject& root = MakeCanvas(name, 10).GetSceneObject();
        T* menu = root.AddComponent<T>();
        menu->Initialise(*audio, *ui, Blocker());
        root.SetActive(false);
        MenuBase& base = *menu;
        base.OnOpening().Subscribe([this, name](MenuBase&) { journal.push_back("Opening " + name); });
        base.OnShowing().Subscribe([this, name] { journal.push_back("Showing " + name); });
        base.OnOpened().Subscribe([this, name](MenuBase&) { journal.push_back("Opened " + name); });
        base.OnClosing().Subscribe([this, name](MenuBase&) { journal.push_back("Closing " + name); });
        base.OnClosed().Subscribe([this, name](MenuBase&) { journal.push_back("Closed " + name); });
        field = menu;
        return *menu;
    }
    int CloseSounds() const {
        int count = 0;
        for (const std::string& path : audioEngine.StartedPaths())
            count += path == "event:/UI/Close_Menu";
        return count;
    }
    std::vector<std::string> OpenMenuEvents() const {
        std::vector<std::string> menus;
        for (const auto& logged : analyticsService.LoggedEvents()) {
            if (logged.name.ends_with("OpenMenu"))
                menus.push_back(std::get<std::string>(logged.parameters.at(0).value));
        }
        return menus;
    }

    Engine::ScriptedAnalyticsService analyticsService;
    Quillmere::AnalyticsManager analytics;
    Engine::ScriptedAudioEngine audioEngine;
    Volumes volumes;
    Quillmere::AudioManager* audio = nullptr;
    Quillmere::UIManager* ui = nullptr;
    Quillmere::MainMenu mainMenu;
    Quillmere::DeliveryMenuRefactor* delivery = nullptr;
    Quillmere::SettingsMenu* settings = nullptr;
    Quillmere::CraftingMenuRefactor* crafting = nullptr;
    Quillmere::PhotoCameraMenu* camera = nullptr;
    Quillmere::CashShopMenu* cashShop = nullptr;
    Quillmere::TaskMenu* task = nullptr;
    Quillmere::ReservationMenuRefactor* reservation = nullptr;
    Quillmere::AdvertisingMenuRefactor* advertising = nullptr;
    std::vector<std::string> journal;
    std::vector<Menu> changes;
};

TEST_F(MainMenuTest, OpeningAndClosingRaiseEachEventOnceInOrderWithOneCloseSound) {
    task->OpenMenu();
    EXPECT_EQ(journal, (std::vector<std::string>{"Opening TaskMenu", "Showing TaskMenu", "Opened TaskMenu"}));
    EXPECT_TRUE(task->IsOpen());
    EXPECT_FALSE(ui->AreNonARTapsAllowed());
    EXPECT_TRUE(ui->AnyPanelShowing());
    EXPECT_EQ(Blocker().OpenRequestCount(), 1u);
    journal.clear();
    task->CloseMenu();
    EXPECT_EQ(journal, (std::vector<std::string>{"Closing TaskMenu", "Closed TaskMenu"}));
    EXPECT_EQ(CloseSounds(), 1);
    EXPECT_FALSE(task->IsOpen());
    EXPECT_TRUE(ui->AreNonARTapsAllowed());
    EXPECT_FALSE(ui->AnyPanelShowing());
    EXPECT_EQ(Blocker().OpenRequestCount(), 0u);
}

TEST_F(MainMenuTest, AnOpenMenuOpenedAgainKeepsItsOneBlockerRequest) {
    task->OpenMenu();
    task->OpenMenu();
    EXPECT_EQ(Blocker().OpenRequestCount(), 1u);
    Blocker().OnTapped();
    EXPECT_FALSE(task->IsOpen()) << "the first tap reaches the menu";
    EXPECT_EQ(Blocker().OpenRequestCount(), 0u);
}

TEST_F(MainMenuTest, ABlockerTapClosesTheMenuOnceAndLeavesThePopupBeneathIt) {
    Engine::Canvas& popup = MakeCanvas("Popup", 5);
    int popupClosed = 0;
    Blocker().ShowBlocker(popup, false, false, [&popupClosed] { ++popupClosed; });
    ASSERT_TRUE(mainMenu.ChangeActiveMenu(Menu::Task));
    journal.clear();
    Blocker().OnTapped();
    EXPECT_EQ(journal, (std::vector<std::string>{"Closing TaskMenu", "Closed TaskMenu"}));
    EXPECT_EQ(CloseSounds(), 1);
    EXPECT_EQ(popupClosed, 0);
    EXPECT_EQ(Blocker().OpenRequestCount(), 1u);
    EXPECT_EQ(mainMenu.ActiveMenu(), nullptr);
}

TEST_F(MainMenuTest, AClosedMenuClosedAgainClosesNoRequestOfAnother) {
    Engine::Canvas& popup = MakeCanvas("Popup", 5);
    Blocker().ShowBlocker(popup, false, false, [] {});
    ASSERT_TRUE(mainMenu.ChangeActiveMenu(Menu::Camera));
    camera->CloseMenu();
    camera->CloseMenu();
    EXPECT_EQ(Blocker().OpenRequestCount(), 1u);
    EXPECT_EQ(mainMenu.ActiveMenu(), camera) << "only the switcher clears the camera menu";
    EXPECT_EQ(CloseSounds(), 1);
}

TEST_F(MainMenuTest, AMenuClosedByItsOwnButtonClearsTheActiveMenuSilently) {
    mainMenu.ChangeActiveMenu(Menu::Task);
    changes.clear();
    task->CloseMenu();
    EXPECT_EQ(mainMenu.ActiveMenu(), nullptr);
    EXPECT_TRUE(changes.empty());
    mainMenu.ChangeActiveMenu(Menu::Settings);
    static_cast<MenuBase*>(settings)->CloseMenu();
    EXPECT_EQ(mainMenu.ActiveMenu(), nullptr);
}

TEST_F(MainMenuTest, TheCameraMenuOpensWithoutBlockerOrEvents) {
    mainMenu.ChangeActiveMenu(Menu::Camera);
    EXPECT_TRUE(camera->IsOpen());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Blocker().OpenRequestCount(), 0u);
}

struct ChangeCase {
    const char* name;
    std::function<void(MainMenuTest&)> before;
    Menu requested;
    bool result;
    const char* open; // the menu open afterwards, "" for none
    std::vector<Menu> changes;
    std::vector<std::string> analytics;
};

class ChangeTable : public MainMenuTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeTable, Change) {
    const ChangeCase& c = GetParam();
    if (c.before) c.before(*this);
    changes.clear();
    const std::size_t sent = OpenMenuEvents().size();
    EXPECT_EQ(mainMenu.ChangeActiveMenu(c.requested), c.result);
    MenuBase* active = mainMenu.ActiveMenu();
    EXPECT_EQ(active ? active->GetSceneObject().GetName() : "", c.open);
    if (active) {
        EXPECT_TRUE(active->IsOpen());
    }
    EXPECT_EQ(changes, c.changes);
    const std::vector<std::string> events = OpenMenuEvents();
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<std::ptrdiff_t>(sent), events.end()),
              c.analytics);
}

const ChangeCase kChangeCases[] = {
    {"AskingForTheOpenMenuClosesIt",
     [](MainMenuTest& t) { t.mainMenu.ChangeActiveMenu(Menu::Task); },
     Menu::Task,
     true,
     "",
     {Menu::None},
     {"Task"}},
    {"AnotherMenuSwitches",
     [](MainMenuTest& t) { t.mainMenu.ChangeActiveMenu(Menu::Reservation); },
     Menu::Advertising,
     true,
     "AdvertisingMenu",
     {Menu::Advertising},
     {"Advertising"}},
    {"NoneWhileNothingIsOpenStillReports", nullptr, Menu::None, true, "", {Menu::None}, {}},
    {"ADisabledMenuOpensNothing",
     [](MainMenuTest& t) { t.mainMenu.EnableMenu(Menu::Shop, false); },
     Menu::Shop,
     false,
     "",
     {},
     {"Shop"}},
    {"TheNewSpeciesButtonHasAFlagButNoMenu", nullptr, Menu::NewSpeciesButton, false, "", {}, {}},
    {"ItsFlagCanBeCleared",
     [](MainMenuTest& t) {
         t.mainMenu.EnableMenu(Menu::NewSpeciesButton, false);
         EXPECT_FALSE(t.mainMenu.IsMenuEnabled(Menu::NewSpeciesButton));
         t.mainMenu.ChangeActiveMenu(Menu::InventoryCrafting);
     },
     Menu::NewSpeciesButton,
     false,
     "CraftingMenu",
     {},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChangeTable, ::testing::ValuesIn(kChangeCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MainMenuTest, EnablingReportsOnlyChanges) {
    std::vector<std::pair<Menu, bool>> reported;
    mainMenu.OnMenuEnabledChanged().Subscribe(
        [&reported](Menu menu, bool on) { reported.emplace_back(menu, on); });
    mainMenu.EnableMenu(Menu::Shop, false);
    mainMenu.EnableMenu(Menu::Shop, false);
    mainMenu.EnableMenu(Menu::Shop, true);
    EXPECT_EQ(reported, (std::vector<std::pair<Menu, bool>>{{Menu::Shop, false}, {Menu::Shop, true}}));
}

TEST_F(MainMenuTest, MenusByName) {
    EXPECT_TRUE(mainMenu.ChangeActiveMenu("InventoryCrafting"));
    EXPECT_EQ(mainMenu.ActiveMenu(), crafting);
    EXPECT_THROW(mainMenu.ChangeActiveMenu("Crafting"), std::invalid_argument);
}

// The UI manager over the same menus: the idle check against the clock, the photo camera's hide and the
// world-tap permission.
class UIManagerTest : public MainMenuTest {
public:
    void SetUp() override {
        MainMenuTest::SetUp();
        camera = Engine::SceneObject::Create("Camera")->AddComponent<Quillmere::NonARCameraManager>();
        camera->Initialise(mainMenu, radial);
        ui->Initialise(*audio, mainMenu, radial, *camera, PopUps());
        bar = &Strip("Bar", true);
        chat = &Strip("Chat", false);
        ui->OnHUDHidden.Subscribe([this](bool forCamera) { hidden.push_back(forCamera); });
        RunFrames(1, 0.1f); // the first check shows the HUD, silently right after the load
    }
    Quillmere::HUD& Strip(const std::string& name, bool flagged) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        Engine::RectTransform::Ensure(*object);
        auto* hud = object->AddComponent<Quillmere::HUD>();
        hud->VerticalTransition = true;
        hud->OffscreenYPosition = -300.0f;
        hud->ShouldHideOnIdle = hud->ShouldHideOnCameraOpen = hud->ShouldHideOnRadialMenuOpen = flagged;
        hud->Initialise(*ui);
        return *hud;
    }
    int HUDSounds() const {
        int count = 0;
        for (const std::string& path : audioEngine.StartedPaths())
            count += path == "event:/UI/HUD_Activate";
        return count;
    }

    Quillmere::RadialMenuManager radial;
    Quillmere::NonARCameraManager* camera = nullptr;
    Quillmere::HUD* bar = nullptr;
    Quillmere::HUD* chat = nullptr;
    std::vector<bool> hidden;
};

TEST_F(UIManagerTest, TenIdleSecondsHideTheHUDOnceAndATouchShowsItAgain) {
    EXPECT_TRUE(ui->IsHUDActive());
    RunFrames(95, 0.1f);
    EXPECT_TRUE(bar->IsShowing()) << "not yet ten seconds";
    RunFrames(10, 0.1f);
    EXPECT_FALSE(bar->IsShowing());
    EXPECT_FALSE(chat->IsShowing());
    EXPECT_FALSE(ui->IsHUDActive());
    RunFrames(30, 0.1f);
    EXPECT_EQ(HUDSounds(), 1);
    EXPECT_EQ(hidden, std::vector<bool>{false});
    Engine::Input::Instance().GetQueue().TouchDown(0, {500.0f, 500.0f});
    RunFrames(2, 0.1f);
    EXPECT_TRUE(bar->IsShowing());
    EXPECT_TRUE(ui->IsHUDActive());
    EXPECT_EQ(HUDSounds(), 2);
    Engine::Input::Instance().GetQueue().TouchUp(0, {500.0f, 500.0f});
}

TEST_F(UIManagerTest, AnOpenMenuKeepsTheHUDWhileTheCameraIsIdle) {
    mainMenu.ChangeActiveMenu(Menu::Task);
    RunFrames(150, 0.1f);
    EXPECT_TRUE(bar->IsShowing());
    EXPECT_TRUE(ui->IsHUDActive());
    EXPECT_TRUE(ui->CheckIfAnyMenuOrPanelIsUp());
}

TEST_F(UIManagerTest, ThePhotoCameraHidesItsStripsAtOnceAndTheNextChangeShowsThem) {
    mainMenu.ChangeActiveMenu(Menu::Camera);
    EXPECT_FALSE(bar->IsShowing());
    EXPECT_FLOAT_EQ(bar->RectTransform()->GetAnchoredPosition().y, -300.0f);
    EXPECT_TRUE(chat->IsShowing());
    EXPECT_EQ(hidden, std::vector<bool>{true});
    mainMenu.ChangeActiveMenu(Menu::Camera);
    EXPECT_TRUE(bar->IsShowing());
}

TEST_F(UIManagerTest, OnlyADefinedLastFlagChangesTheWorldTapPermission) {
    using Quillmere::SetBlockerFlag;
    ui->SetInputBlockers(SetBlockerFlag::False, SetBlockerFlag::True, SetBlockerFlag::False,
                         SetBlockerFlag::Undefined);
    EXPECT_TRUE(ui->AreNonARTapsAllowed());
    task->OpenMenu();
    ui->SetInputBlockers(SetBlockerFlag::False, SetBlockerFlag::True, SetBlockerFlag::False,
                         SetBlockerFlag::Undefined);
    EXPECT_FALSE(ui->AreNonARTapsAllowed());
    task->CloseMenu();
    EXPECT_TRUE(ui->AreNonARTapsAllowed());
}

} // namespace
