// The menus and their switcher over the real blocker: the events and the sound of opening and closing,
// one blocker request per open menu, taps on the blocker, and the switching table; then the UI manager.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "FrameworkFixture.h"
#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/ports/IARController.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/tasks/TaskManager.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/device/ScriptedShareSheet.h"
#include "engine/input/Input.h"
#include "engine/io/AppFolders.h"
#include "engine/ui/Button.h"
#include "interaction/ar/ARManager.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "support/TempDir.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/BackButtonManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/HUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/CashShopMenu.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/menus/TaskMenu.h"
#include "ui/screens/VIPInfoPanel.h"
#include "world/managers/EventsManager.h"
#include "world/managers/WorldManager.h"

namespace {

using namespace FrameworkTests;
using Quillmere::Menu;
using Quillmere::MenuBase;

// Reports full volume on all four channels, so the audio manager can be initialised before any
// settings exist.
class Volumes : public Quillmere::IVolumeSettings {
public:
    float GetMusicVolume() const override { return 1.0f; }
    float GetSFXVolume() const override { return 1.0f; }
    float GetBirdVolume() const override { return 1.0f; }
    float GetAmbienceVolume() const override { return 1.0f; }
};

// Photo mode's camera side, not made yet.
class NoPhotoCamera : public Quillmere::IARController {
public:
    // Hands the given camera straight back, so nothing new is created and the caller keeps what it
    // had.
    Engine::Camera* GenerateARController(Engine::Camera* camera) override { return camera; }
    Quillmere::PhotoCameraBehaviour* PhotoCamera() const override { return nullptr; }
    std::string ControllerTypeName() const override { return "NoPhotoCamera"; }
};

// The rig shared by the menu, button-bar and UI manager tests. SetUp builds eight menus under one
// switcher. Tests then act on a menu or on the switcher and read the outcome from four records:
// journal for menu events, changes for switcher reports, the scripted audio engine for sounds and
// the scripted analytics service for logged events.
class MainMenuTest : public FrameworkFixture {
public:
    // Order matters here. The base fixture comes first; ui and audio must exist before Make runs,
    // because Collaborate dereferences both; currencyUI must exist before the player manager is
    // given a reference to it.
    void SetUp() override {
        FrameworkFixture::SetUp();
        ui = Engine::SceneObject::Create("UI")->AddComponent<Quillmere::UIManager>();
        analytics.Initialize(analyticsService);
        // The dependency check is answered by hand after Initialize, so it is settled before a
        // test makes a menu log anything.
        analyticsService.Answer(Engine::AnalyticsDependencyStatus::Available);
        audio = Engine::SceneObject::Create("Audio")->AddComponent<Quillmere::AudioManager>();
        audio->Initialise(audioEngine, volumes);
        currencyUI = Engine::SceneObject::Create("CurrencyUI")->AddComponent<Quillmere::CurrencyUI>();
        player.Initialize(data, world, *currencyUI, analytics, start);
        // The Make calls are function arguments: all finish before the body of Initialize starts,
        // but their order among themselves is unspecified. None of them may therefore rely on a
        // menu field that another one fills.
        mainMenu.Initialize(Make<Quillmere::DeliveryMenuRefactor>("DeliveryMenu", delivery),
                            Make<Quillmere::SettingsMenu>("SettingsMenu", settings),
                            Make<Quillmere::CraftingMenuRefactor>("CraftingMenu", crafting),
                            Make<Quillmere::PhotoCameraMenu>("PhotoCameraMenu", camera), Blocker(),
                            Make<Quillmere::CashShopMenu>("CashShopMenu", cashShop), analytics,
                            Make<Quillmere::TaskMenu>("TaskMenu", task),
                            Make<Quillmere::ReservationMenuRefactor>("ReservationMenu", reservation),
                            Make<Quillmere::AdvertisingMenuRefactor>("AdvertisingMenu", advertising));
        // Subscribed after Initialize, so changes holds nothing that the set-up itself might
        // raise.
        mainMenu.OnMenuChanged().Subscribe([this](Menu menu) { changes.push_back(menu); });
    }

    // A closed menu on a canvas of its own with its close button and content area, each of its events
    // noted in `journal`.
    template <class T> T& Make(const std::string& name, T*& field) {
        // Order 10 places the menu over the popup canvases that the tests make at 5, which decides
        // who gets a blocker tap.
        Engine::SceneObject& root = MakeCanvas(name, 10).GetSceneObject();
        Engine::SceneObject* close = Engine::SceneObject::Create(MenuBase::CloseButtonPath, &root);
        Engine::RectTransform::Ensure(*close);
        close->AddComponent<Engine::Button>();
        // Each pass hangs the next part under the one before, giving the nested path
        // BackingMask/Backing/Scroll View/Viewport/Content rather than five siblings. For the cash
        // shop the chain ends at Viewport.
        Engine::SceneObject* parent = &root;
        for (const char* part : {"BackingMask", "Backing", "Scroll View", "Viewport", "Content"}) {
            // The cash shop always builds its video offer: without a content area it builds nothing.
            if (std::is_same_v<T, Quillmere::CashShopMenu> && std::string(part) == "Content") break;
            parent = Engine::SceneObject::Create(part, parent);
            Engine::RectTransform::Ensure(*parent);
        }
        // Added once the close button and the content chain exist, so that a lookup by path, on
        // adding or on initialising, has something to find.
        T* menu = root.AddComponent<T>();
        // Overload resolution picks the collaborators: a menu type with an exact overload below
        // gets that one, while the settings, reservation and advertising menus fall to the
        // template and its plain MenuBase initialisation.
        Collaborate(*menu);
        // Deactivated last, after the component has been added and initialised, so that a test
        // begins with the menu closed.
        root.SetActive(false);
        // The events are taken through the base type because a menu may declare its own OnClosed
        // that hides the base one, as TaskMenu does. Subscribing through T could then record a
        // different event, raised at a different moment.
        MenuBase& base = *menu;
        // The name is captured by value, since these handlers outlive this call and its parameter.
        base.OnOpening().Subscribe([this, name](MenuBase&) { journal.push_back("Opening " + name); });
        base.OnShowing().Subscribe([this, name] { journal.push_back("Showing " + name); });
        base.OnOpened().Subscribe([this, name](MenuBase&) { journal.push_back("Opened " + name); });
        base.OnClosing().Subscribe([this, name](MenuBase&) { journal.push_back("Closing " + name); });
        base.OnClosed().Subscribe([this, name](MenuBase&) { journal.push_back("Closed " + name); });
        // Fills the fixture's typed pointer, so tests can reach the concrete menu without asking
        // the switcher for it.
        field = menu;
        return *menu;
    }
    // The store menus over empty content and a player without tasks or items: they open with no rows.
    template <class T> void Collaborate(T& menu) { menu.MenuBase::Initialise(*audio, *ui, Blocker()); }
    // Photo mode with the two parts the switcher looks at: its viewfinder and its close button.
    void Collaborate(Quillmere::PhotoCameraMenu& menu) {
        // The name has to agree with PhotoCameraMenu::ElementsPath, under which the close-button
        // test looks for its button. The close button that Make put directly under the root
        // remains as well, so this menu has two.
        Engine::SceneObject* elements = Engine::SceneObject::Create("Elements", &menu.GetSceneObject());
        Engine::RectTransform::Ensure(*Engine::SceneObject::Create("Viewfinder", elements));
        Engine::SceneObject* close = Engine::SceneObject::Create(MenuBase::CloseButtonPath, elements);
        Engine::RectTransform::Ensure(*close);
        close->AddComponent<Engine::Button>();
        // Created here because Initialise below takes it by reference; the field would still be
        // null otherwise.
        effects = Engine::SceneObject::Create("Effects")->AddComponent<Quillmere::EffectsManager>();
        auto* card = Engine::SceneObject::Create("VIPInfo")->AddComponent<Quillmere::VIPInfoPanel>();
        // The switcher is passed while its own Initialize has not yet run, since this call happens
        // during the evaluation of that call's arguments. Here it can serve as a reference to
        // keep, not as something to query.
        menu.Initialise(*audio, *ui, Blocker(), photos, localisation, assets, data, radialMenus, *effects,
                        noPhotoCamera, cameraSettings, backButtons, mainMenu, *card, shareSheet);
    }
    void Collaborate(Quillmere::TaskMenu& menu) {
        menu.Initialise(*audio, *ui, Blocker(), taskStubs, tasks, player, events);
    }
    void Collaborate(Quillmere::DeliveryMenuRefactor& menu) {
        menu.Initialise(*audio, *ui, Blocker(), data, player, deliveries, deliveryStubs);
    }
    void Collaborate(Quillmere::CraftingMenuRefactor& menu) {
        menu.Initialise(*audio, *ui, Blocker(), data, player, craftingStubs, craftingElements);
    }
    void Collaborate(Quillmere::CashShopMenu& menu) {
        menu.Initialise(*audio, *ui, Blocker(), data, player, localisation, smallBundles, largeBundles,
                        banners, midSizedGrids, gridPanels, videoPanels);
    }
    // Counts over the whole test, because nothing resets the started paths: an expected 1 after a
    // close also proves that the opening before it made no such sound. Each comparison adds 0 or
    // 1, so two matching paths among three give 2.
    int CloseSounds() const {
        int count = 0;
        for (const std::string& path : audioEngine.StartedPaths())
            count += path == "event:/UI/Close_Menu";
        return count;
    }
    // Collects the first parameter of each logged event whose name ends in OpenMenu, in logging
    // order. The list is cumulative, so a caller interested in one step has to remember the
    // earlier size. An event with no parameters, or with a first one that is not a string, throws
    // and fails the test.
    std::vector<std::string> OpenMenuEvents() const {
        std::vector<std::string> menus;
        for (const auto& logged : analyticsService.LoggedEvents()) {
            if (logged.name.ends_with("OpenMenu"))
                menus.push_back(std::get<std::string>(logged.parameters.at(0).value));
        }
        return menus;
    }

    // Declared ahead of the manager that is given it. Members are destroyed in reverse order, so
    // the service outlives the manager; keep that order when adding fields.
    Engine::ScriptedAnalyticsService analyticsService;
    Quillmere::AnalyticsManager analytics;
    Engine::ScriptedAudioEngine audioEngine;
    Volumes volumes;
    // A component belongs to its scene object, so this and the other component pointers are
    // borrowed and must not be deleted here.
    Quillmere::AudioManager* audio = nullptr;
    Quillmere::UIManager* ui = nullptr;
    Quillmere::DataManager data;
    Quillmere::WorldManager world;
    Quillmere::PrioritizedStartManager start;
    Quillmere::CurrencyUI* currencyUI = nullptr;
    Quillmere::PlayerManager player;
    Quillmere::LocalisationManager localisation;
    Quillmere::TaskManager tasks;
    Quillmere::EventsManager events;
    Quillmere::Managers::DeliveryManager deliveries;
    // The factories from here to videoPanels are left as constructed. That works because the menus
    // open without rows and the cash shop has no content area, so there is nothing to build from
    // them.
    Quillmere::TaskStub::Factory taskStubs;
    Quillmere::DeliveryStub::Factory deliveryStubs;
    Quillmere::CraftingStub::Factory craftingStubs;
    Quillmere::CraftingElement::Factory craftingElements;
    Quillmere::SmallBundlePanel::Factory smallBundles;
    Quillmere::LargeBundlePanel::Factory largeBundles;
    Quillmere::CashShopBanner::Factory banners;
    Quillmere::MidSizedShopItemGrid::Factory midSizedGrids;
    Quillmere::CashShopGridPanel::Factory gridPanels;
    Quillmere::VideoPanel::Factory videoPanels;
    Quillmere::PhotoSaveManager photos;
    Quillmere::AssetManager assets;
    Quillmere::RadialMenuManager radialMenus;
    Quillmere::EffectsManager* effects = nullptr;
    NoPhotoCamera noPhotoCamera;
    Quillmere::SettingsManager cameraSettings;
    Quillmere::BackButtonManager backButtons;
    Engine::ScriptedShareSheet shareSheet;
    Quillmere::MainMenu mainMenu;
    Quillmere::DeliveryMenuRefactor* delivery = nullptr;
    Quillmere::SettingsMenu* settings = nullptr;
    Quillmere::CraftingMenuRefactor* crafting = nullptr;
    // UIManagerTest declares its own camera, settings and data, which hide the inherited ones.
    // Inside that class the photo menu is therefore reached through the switcher.
    Quillmere::PhotoCameraMenu* camera = nullptr;
    Quillmere::CashShopMenu* cashShop = nullptr;
    Quillmere::TaskMenu* task = nullptr;
    Quillmere::ReservationMenuRefactor* reservation = nullptr;
    Quillmere::AdvertisingMenuRefactor* advertising = nullptr;
    // Event lines in the order they were raised, across all menus. Tests clear it between steps to
    // compare one step alone.
    std::vector<std::string> journal;
    // What the switcher reported through OnMenuChanged. A menu that closes itself adds nothing
    // here, which several tests rely on.
    std::vector<Menu> changes;
};

TEST_F(MainMenuTest, OpeningAndClosingRaiseEachEventOnceInOrderWithOneCloseSound) {
    // Opened directly rather than through the switcher, so the events, flags and blocker request
    // checked here come from the menu itself.
    task->OpenMenu();
    EXPECT_EQ(journal, (std::vector<std::string>{"Opening TaskMenu", "Showing TaskMenu", "Opened TaskMenu"}));
    EXPECT_TRUE(task->IsOpen());
    EXPECT_FALSE(ui->AreNonARTapsAllowed());
    EXPECT_TRUE(ui->AnyPanelShowing());
    EXPECT_EQ(Blocker().OpenRequestCount(), 1u);
    // Drops the three opening lines, so the next comparison covers the close alone.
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
    // A second request for the same menu would make the count 2, and the single tap below would
    // then leave one behind with the blocker still up.
    task->OpenMenu();
    EXPECT_EQ(Blocker().OpenRequestCount(), 1u);
    Blocker().OnTapped();
    EXPECT_FALSE(task->IsOpen()) << "the first tap reaches the menu";
    EXPECT_EQ(Blocker().OpenRequestCount(), 0u);
}

TEST_F(MainMenuTest, ABlockerTapClosesTheMenuOnceAndLeavesThePopupBeneathIt) {
    Engine::Canvas& popup = MakeCanvas("Popup", 5);
    int popupClosed = 0;
    // The popup takes its request first and lies lower, so two requests are open once the task
    // menu is up. The counter shows whether the tap leaks through to it.
    Blocker().ShowBlocker(popup, false, false, [&popupClosed] { ++popupClosed; });
    ASSERT_TRUE(mainMenu.ChangeActiveMenu(Menu::Task));
    journal.clear();
    Blocker().OnTapped();
    EXPECT_EQ(journal, (std::vector<std::string>{"Closing TaskMenu", "Closed TaskMenu"}));
    EXPECT_EQ(CloseSounds(), 1);
    EXPECT_EQ(popupClosed, 0);
    // Two requests minus the menu's own leaves the popup's.
    EXPECT_EQ(Blocker().OpenRequestCount(), 1u);
    EXPECT_EQ(mainMenu.ActiveMenu(), nullptr);
}

TEST_F(MainMenuTest, AClosedMenuClosedAgainClosesNoRequestOfAnother) {
    Engine::Canvas& popup = MakeCanvas("Popup", 5);
    Blocker().ShowBlocker(popup, false, false, [] {});
    // The camera menu takes no blocker request, so the popup's is the only one open. A close that
    // simply removed the topmost request would take the popup's away and drop the count to 0.
    ASSERT_TRUE(mainMenu.ChangeActiveMenu(Menu::Camera));
    camera->CloseMenu();
    camera->CloseMenu();
    EXPECT_EQ(Blocker().OpenRequestCount(), 1u);
    EXPECT_EQ(mainMenu.ActiveMenu(), camera) << "only the switcher clears the camera menu";
    // The second close finds the menu already closed and adds no sound.
    EXPECT_EQ(CloseSounds(), 1);
}

TEST_F(MainMenuTest, AMenuClosedByItsOwnButtonClearsTheActiveMenuSilently) {
    mainMenu.ChangeActiveMenu(Menu::Task);
    // Removes the report of the opening, so an empty list below means that the close was not
    // reported.
    changes.clear();
    task->CloseMenu();
    EXPECT_EQ(mainMenu.ActiveMenu(), nullptr);
    EXPECT_TRUE(changes.empty());
    mainMenu.ChangeActiveMenu(Menu::Settings);
    // Called through the base type, so the name resolves to MenuBase's CloseMenu whatever
    // SettingsMenu declares. It shows that a menu without store behaviour also clears the
    // switcher.
    static_cast<MenuBase*>(settings)->CloseMenu();
    EXPECT_EQ(mainMenu.ActiveMenu(), nullptr);
}

TEST_F(MainMenuTest, TheCameraMenuOpensWithoutBlockerOrEvents) {
    mainMenu.ChangeActiveMenu(Menu::Camera);
    EXPECT_TRUE(camera->IsOpen());
    // Make subscribed to this menu's base events like any other's, so an empty journal means that
    // none was raised.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Blocker().OpenRequestCount(), 0u);
}

// One row of the switching table: bring the switcher into a state, make one request, then compare
// its result, the open menu, the reports and the analytics. The last two lists cover the request
// alone, not what the before step caused.
struct ChangeCase {
    // Becomes part of the test's name, so it must be unique within the table and made of letters
    // and digits.
    const char* name;
    // May be null, for a row that starts with nothing open and all flags as initialised.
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
    // A null entry becomes an empty std::function, and calling that would throw.
    if (c.before) c.before(*this);
    changes.clear();
    // The log cannot be cleared like changes, so its length is remembered instead. In the first
    // row the before step logs Task, sent is 1, and the slice compared below starts at the second
    // entry.
    const std::size_t sent = OpenMenuEvents().size();
    EXPECT_EQ(mainMenu.ChangeActiveMenu(c.requested), c.result);
    MenuBase* active = mainMenu.ActiveMenu();
    // Compared by object name, with an empty name standing for no menu, so a wrong menu shows up
    // by name in the failure.
    EXPECT_EQ(active ? active->GetSceneObject().GetName() : "", c.open);
    if (active) {
        EXPECT_TRUE(active->IsOpen());
    }
    EXPECT_EQ(changes, c.changes);
    const std::vector<std::string> events = OpenMenuEvents();
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<std::ptrdiff_t>(sent), events.end()),
              c.analytics);
}

// The rows fix some rules that are easy to break. A request for a real menu is logged even when it
// closes that menu or is refused because the menu is disabled; None and NewSpeciesButton are not
// logged. A refused request returns false and reports no change, while None returns true and is
// reported even with nothing open.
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
         // Opens a menu first, so the row also shows that a refused request leaves the current
         // menu open.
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
    // The three calls below give two reports: the repeated false changes nothing and stays silent.
    // That the first false is reported also shows that the shop starts enabled.
    mainMenu.OnMenuEnabledChanged().Subscribe(
        [&reported](Menu menu, bool on) { reported.emplace_back(menu, on); });
    mainMenu.EnableMenu(Menu::Shop, false);
    mainMenu.EnableMenu(Menu::Shop, false);
    mainMenu.EnableMenu(Menu::Shop, true);
    EXPECT_EQ(reported, (std::vector<std::pair<Menu, bool>>{{Menu::Shop, false}, {Menu::Shop, true}}));
}

TEST_F(MainMenuTest, MenusByName) {
    // The name is that of the Menu value, not of the scene object, which is CraftingMenu here. An
    // unknown name throws instead of returning false as a refused menu does.
    EXPECT_TRUE(mainMenu.ChangeActiveMenu("InventoryCrafting"));
    EXPECT_EQ(mainMenu.ActiveMenu(), crafting);
    EXPECT_THROW(mainMenu.ChangeActiveMenu("Crafting"), std::invalid_argument);
}

// The close buttons: a menu's own closes it and clears the switcher silently; the camera's asks the
// switcher, the only one that clears the camera menu.
TEST_F(MainMenuTest, EachCloseButtonClosesItsMenuAndTheCamerasGoesThroughTheSwitcher) {
    // Raises the click on the button itself, so neither pointer input nor the blocker takes part.
    // It expects the button at the path directly under the menu's root, which is not where the
    // camera menu's working button sits.
    const auto click = [](MenuBase& menu) {
        menu.GetSceneObject()
            .FindChild(MenuBase::CloseButtonPath)
            ->GetComponent<Engine::Button>()
            ->OnClick.Raise();
    };
    // The camera is left out because it follows the other route, tested below. Each pass has to
    // end with nothing open, or the next request would be a switch instead of a plain opening.
    for (Menu menu : {Menu::Reservation, Menu::Advertising, Menu::Task, Menu::InventoryCrafting, Menu::Shop,
                      Menu::CashShop, Menu::Settings}) {
        ASSERT_TRUE(mainMenu.ChangeActiveMenu(menu));
        // Kept in a local because ActiveMenu() is null after the click, when the menu's own state
        // still has to be checked.
        MenuBase* open = mainMenu.ActiveMenu();
        ASSERT_NE(open, nullptr);
        changes.clear();
        click(*open);
        EXPECT_FALSE(open->IsOpen()) << Quillmere::MenuName(menu);
        EXPECT_EQ(mainMenu.ActiveMenu(), nullptr) << Quillmere::MenuName(menu);
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(Blocker().OpenRequestCount(), 0u);
    }
    mainMenu.ChangeActiveMenu(Menu::Camera);
    changes.clear();
    // This is the button under Elements, not the one Make placed under the root.
    camera->GetSceneObject()
        .FindChild(std::string(Quillmere::PhotoCameraMenu::ElementsPath) + "/" + MenuBase::CloseButtonPath)
        ->GetComponent<Engine::Button>()
        ->OnClick.Raise();
    EXPECT_FALSE(camera->IsOpen());
    EXPECT_EQ(mainMenu.ActiveMenu(), nullptr);
    // One None report marks the route through the switcher; a menu closing itself would have left
    // the list empty.
    EXPECT_EQ(changes, std::vector<Menu>{Menu::None});
}

TEST_F(MainMenuTest, AStoreMenuRaisesItsOwnClosedEventOnlyOnceTheWholeCloseHasRun) {
    ASSERT_NE(task->ContentParent(), nullptr);
    EXPECT_EQ(task->ContentParent()->GetSceneObject().GetName(), "Content");
    task->OpenMenu();
    // Both flags start at the opposite of what is expected, so a handler that is never called
    // fails the test instead of passing by default.
    bool flagAtBase = false;
    bool flagAtOwn = true;
    // The cast reaches the base event, which TaskMenu's own OnClosed hides. It is raised while the
    // panel flag is still set, so a listener here that asks the UI manager would be told that a
    // panel is open.
    static_cast<MenuBase&>(*task).OnClosed().Subscribe(
        [&](MenuBase&) { flagAtBase = ui->AnyPanelShowing(); });
    task->OnClosed().Subscribe([&](MenuBase&) { flagAtOwn = ui->AnyPanelShowing(); });
    task->CloseMenu();
    EXPECT_TRUE(flagAtBase);
    EXPECT_FALSE(flagAtOwn) << "the switcher hears of it after the open-panel flag is cleared";
}

TEST_F(MainMenuTest, AStoreMenusDropDownShowsExactlyWhenTheGameUsesThem) {
    for (bool used : {true, false}) {
        // Sets the global constant and keeps the old value. It has to be put back in each pass,
        // since other tests in the process read the same constant.
        const bool previous = std::exchange(Quillmere::GameConstants::USE_DROP_DOWN_OPTIONS, used);
        Engine::SceneObject* root = Engine::SceneObject::Create("Menu");
        Engine::SceneObject* dropDown =
            Engine::SceneObject::Create(Quillmere::MenuRefactorBase::DropDownPath, root);
        // Starts in the wrong state on purpose: with the options in use the object begins hidden
        // and must end shown, and the other way round. A component that did nothing would fail
        // both passes.
        dropDown->SetActive(!used);
        root->AddComponent<Quillmere::DeliveryMenuRefactor>();
        // Restored right after the component is added and before the check, so a failed
        // expectation cannot leave it changed. This works because the component reads the constant
        // while it is being added.
        Quillmere::GameConstants::USE_DROP_DOWN_OPTIONS = previous;
        EXPECT_EQ(dropDown->IsActiveSelf(), used);
    }
}

// The menu-button bar over the same switcher: its buttons by child name, and the buttons that follow
// the switcher's flags.
class MenuBarTest : public MainMenuTest {
public:
    // The switcher is already initialised by the base SetUp when the bar receives it. The child
    // names are the bar's contract: its buttons are found by them, so they exist before the
    // component is added.
    void SetUp() override {
        MainMenuTest::SetUp();
        Engine::SceneObject* object = Engine::SceneObject::Create("Bar");
        Engine::RectTransform::Ensure(*object);
        for (const char* name :
             {"InventoryCraftingButton", "ShopButton", "CashShopButton", "TaskMenuButton", "NewSpeciesButton",
              "ReservationButton", "AdvertisingButton", "CameraButton", "SettingsButton"}) {
            Engine::SceneObject* child = Engine::SceneObject::Create(name, object);
            Engine::RectTransform::Ensure(*child);
            child->AddComponent<Engine::Button>();
        }
        bar = object->AddComponent<Quillmere::MainMenuButtonsHUD>();
        bar->Initialize(*ui, radial, mainMenu, starts);
    }
    void Tap(const char* name) {
        bar->GetSceneObject().FindChild(name)->GetComponent<Engine::Button>()->OnClick.Raise();
    }

    // Separate from the inherited radialMenus, which the photo menu holds; likewise starts is not
    // the start given to the player manager.
    Quillmere::RadialMenuManager radial;
    Quillmere::PrioritizedStartManager starts;
    Quillmere::MainMenuButtonsHUD* bar = nullptr;
};

TEST_F(MenuBarTest, EachButtonAsksTheSwitcherForItsMenu) {
    // Pairs a button with the scene object it should open. ShopButton leads to DeliveryMenu,
    // because the delivery menu is what the switcher opens for Menu::Shop. The camera comes last
    // so that the second tap after the loop finds it open.
    const std::pair<const char*, const char*> buttons[] = {
        {"InventoryCraftingButton", "CraftingMenu"}, {"ShopButton", "DeliveryMenu"},
        {"CashShopButton", "CashShopMenu"},          {"TaskMenuButton", "TaskMenu"},
        {"ReservationButton", "ReservationMenu"},    {"AdvertisingButton", "AdvertisingMenu"},
        {"SettingsButton", "SettingsMenu"},          {"CameraButton", "PhotoCameraMenu"},
    };
    // Nothing is closed between taps, so from the second pass on each tap also tests a switch from
    // the previous menu.
    for (const auto& [button, menu] : buttons) {
        Tap(button);
        MenuBase* active = mainMenu.ActiveMenu();
        EXPECT_EQ(active ? active->GetSceneObject().GetName() : "", menu) << button;
    }
    Tap("CameraButton");
    EXPECT_EQ(mainMenu.ActiveMenu(), nullptr) << "a second tap closes it";
    EXPECT_THROW(bar->ChangeActiveMenu("Crafting"), std::invalid_argument);
}

TEST_F(MenuBarTest, ButtonsFollowTheSwitchersFlags) {
    using Bar = Quillmere::MainMenuButtonsHUD;
    const std::pair<Menu, std::function<bool(const Bar&)>> followers[] = {
        {Menu::Shop, [](const Bar& b) { return b.ShopButtonEnabled(); }},
        {Menu::Task, [](const Bar& b) { return b.TaskButtonEnabled(); }},
        {Menu::InventoryCrafting, [](const Bar& b) { return b.CraftingButtonEnabled(); }},
        {Menu::NewSpeciesButton, [](const Bar& b) { return b.NewSpeciesButtonEnabled(); }},
    };
    int reported = 0;
    mainMenu.OnMenuEnabledChanged().Subscribe([&reported](Menu, bool) { ++reported; });
    for (const auto& [menu, enabled] : followers) {
        // Reset for each follower, because enabling the flag again at the end of a pass raises a
        // report of its own.
        reported = 0;
        mainMenu.EnableMenu(menu, false);
        // The repeat must not be reported, so the count below stays at 1.
        mainMenu.EnableMenu(menu, false);
        EXPECT_FALSE(enabled(*bar)) << Quillmere::MenuName(menu);
        EXPECT_EQ(reported, 1);
        mainMenu.EnableMenu(menu, true);
        EXPECT_TRUE(enabled(*bar)) << Quillmere::MenuName(menu);
    }
    mainMenu.EnableMenu(Menu::CashShop, false);
    EXPECT_TRUE(bar->CashShopButtonEnabled()) << "the cash-shop button follows no flag";
}

// The UI manager over the same menus: the idle check against the clock, the photo camera's hide and the
// world-tap permission.
class UIManagerTest : public MainMenuTest {
public:
    // The data folder is redirected before the camera manager receives the settings. The camera
    // manager gets the UI manager before the latter is initialised, since the two refer to each
    // other. The strips come last because they register with the initialised UI manager.
    void SetUp() override {
        MainMenuTest::SetUp();
        Engine::AppFolders::SetPersistentDataPath(folder.Path()); // the rig's settings: none stored
        camera = Engine::SceneObject::Create("Camera")->AddComponent<Quillmere::NonARCameraManager>();
        camera->Initialise(*ui, data, *audio, settings, mainMenu, radial, arManager);
        ui->Initialise(*audio, mainMenu, radial, *camera, PopUps());
        bar = &Strip("Bar", true);
        chat = &Strip("Chat", false);
        ui->OnHUDHidden.Subscribe([this](bool forCamera) { hidden.push_back(forCamera); });
        RunFrames(1, 0.1f); // the first check shows the HUD, silently right after the load
    }
    // The path is put back after the base has torn down, so anything still using it during the
    // teardown stays within the temporary folder.
    void TearDown() override {
        MainMenuTest::TearDown();
        Engine::AppFolders::SetPersistentDataPath(previousData);
    }
    Quillmere::HUD& Strip(const std::string& name, bool flagged) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        Engine::RectTransform::Ensure(*object);
        auto* hud = object->AddComponent<Quillmere::HUD>();
        hud->VerticalTransition = true;
        hud->OffscreenYPosition = -300.0f;
        // The flags are set before Initialise hands the strip over. They separate bar from chat
        // when the photo camera opens; the idle test expects both strips to go.
        hud->ShouldHideOnIdle = hud->ShouldHideOnCameraOpen = hud->ShouldHideOnRadialMenuOpen = flagged;
        hud->Initialise(*ui);
        return *hud;
    }
    // The same sound accompanies hiding and showing, so one idle hide followed by one return gives
    // 2. The silent first show in SetUp adds none.
    int HUDSounds() const {
        int count = 0;
        for (const std::string& path : audioEngine.StartedPaths())
            count += path == "event:/UI/HUD_Activate";
        return count;
    }

    TestSupport::TempDir folder;
    // Read while the fixture is being constructed, before SetUp redirects the path, so it holds
    // the value to restore.
    std::filesystem::path previousData = Engine::AppFolders::PersistentDataPath();
    Quillmere::DataManager data;
    Quillmere::SettingsManager settings;
    Quillmere::ARManager arManager;
    Quillmere::RadialMenuManager radial;
    Quillmere::NonARCameraManager* camera = nullptr;
    Quillmere::HUD* bar = nullptr;
    Quillmere::HUD* chat = nullptr;
    // One entry per hide: false when idleness caused it, true when the photo camera did.
    std::vector<bool> hidden;
};

TEST_F(UIManagerTest, TenIdleSecondsHideTheHUDOnceAndATouchShowsItAgain) {
    EXPECT_TRUE(ui->IsHUDActive());
    // 95 frames of 0.1 s are 9.5 s, or 9.6 s with the frame from SetUp. The ten frames after the
    // first check bring the total to 10.6 s, past the limit.
    RunFrames(95, 0.1f);
    EXPECT_TRUE(bar->IsShowing()) << "not yet ten seconds";
    RunFrames(10, 0.1f);
    EXPECT_FALSE(bar->IsShowing());
    EXPECT_FALSE(chat->IsShowing());
    EXPECT_FALSE(ui->IsHUDActive());
    // Three more idle seconds must not hide the HUD again, so the sound and the report stay at one
    // each.
    RunFrames(30, 0.1f);
    EXPECT_EQ(HUDSounds(), 1);
    EXPECT_EQ(hidden, std::vector<bool>{false});
    // A resting finger is not yet the player acting; its release is.
    Engine::Input::Instance().GetQueue().TouchDown(0, {500.0f, 500.0f});
    RunFrames(1, 0.1f);
    EXPECT_FALSE(bar->IsShowing());
    Engine::Input::Instance().GetQueue().TouchUp(0, {500.0f, 500.0f});
    RunFrames(3, 0.1f);
    EXPECT_TRUE(bar->IsShowing());
    EXPECT_TRUE(ui->IsHUDActive());
    EXPECT_EQ(HUDSounds(), 2);
}

TEST_F(UIManagerTest, AnOpenMenuKeepsTheHUDWhileTheCameraIsIdle) {
    mainMenu.ChangeActiveMenu(Menu::Task);
    // Fifteen seconds, well past the ten that hide the HUD when no menu is open.
    RunFrames(150, 0.1f);
    EXPECT_TRUE(bar->IsShowing());
    EXPECT_TRUE(ui->IsHUDActive());
    EXPECT_TRUE(ui->CheckIfAnyMenuOrPanelIsUp());
}

TEST_F(UIManagerTest, ThePhotoCameraHidesItsStripsAtOnceAndTheNextChangeShowsThem) {
    mainMenu.ChangeActiveMenu(Menu::Camera);
    EXPECT_FALSE(bar->IsShowing());
    // No frame has run since the request, so the strip has jumped to its offscreen position
    // instead of sliding there.
    EXPECT_FLOAT_EQ(bar->RectTransform()->GetAnchoredPosition().y, -300.0f);
    EXPECT_TRUE(chat->IsShowing());
    EXPECT_EQ(hidden, std::vector<bool>{true});
    // Asking for the open camera menu closes it. That is the next change, and it brings the strip
    // back without a frame in between.
    mainMenu.ChangeActiveMenu(Menu::Camera);
    EXPECT_TRUE(bar->IsShowing());
}

TEST_F(UIManagerTest, OnlyADefinedLastFlagChangesTheWorldTapPermission) {
    using Quillmere::SetBlockerFlag;
    // The last argument is the world-tap flag, and Undefined must leave it alone. The call is made
    // once while taps are allowed and once while the open menu forbids them, so overwriting it
    // with either value would fail one of the two checks.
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
