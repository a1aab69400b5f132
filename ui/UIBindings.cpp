#include "ui/UIBindings.h"

#include "core/composition/CompositionRoot.h"
#include "core/content/AssetManager.h"
#include "core/content/FontManager.h"
#include "core/content/LocalisationManager.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/deliveries/DeliveryEffect.h"
#include "economy/player/PlayerManager.h"
#include "economy/prestige/PrestigeManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "interaction/ar/ARManager.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/AttentionMarker.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/AcquireMainCameraForCanvas.h"
#include "ui/framework/BackButtonManager.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/CenterChildren.h"
#include "ui/framework/ErrorPanel.h"
#include "ui/framework/FaderPanel.h"
#include "ui/framework/FontTextSwitcher.h"
#include "ui/framework/GameUI.h"
#include "ui/framework/GenericPopup.h"
#include "ui/framework/HighlightArrowCanvas.h"
#include "ui/framework/LocaliseText.h"
#include "ui/framework/LocalizedSdfText.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/MainSceneWorld.h"
#include "ui/framework/ManualContentFitter.h"
#include "ui/framework/PopUpManager.h"
#include "ui/framework/QuipManager.h"
#include "ui/framework/SafeAreaFitter.h"
#include "ui/framework/ScanningCanvas.h"
#include "ui/framework/ScreenFader.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/BirdUI.h"
#include "ui/hud/BorderedComplexBar.h"
#include "ui/hud/ChatWindow.h"
#include "ui/hud/ComplexProgressBar.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/ExclamationMark.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/hud/MiniDisplayMenuButton.h"
#include "ui/hud/PlantUI.h"
#include "ui/hud/PrestigeUI.h"
#include "ui/hud/XPBar.h"
#include "ui/hud/XPBarUI.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/CashShopMenu.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/menus/TaskMenu.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/TreeSlotManager.h"

namespace Quillmere {

using Engine::Container;

namespace {

// The editor fields every segmented bar shares.
template <class Bar>
auto RegisterSegmentedBar(Engine::ComponentRegistry::Registration<Bar, Engine::Component> bar) {
    return bar.template Property<std::string>("ProgressBarImagesParent", &Bar::ProgressBarImagesParent)
        .template Property<float>("StarPunchAmount", &Bar::StarPunchAmount)
        .template Property<float>("StarPunchDuration", &Bar::StarPunchDuration)
        .template Property<float>("StarPunchInteval", &Bar::StarPunchInteval)
        .template Property<float>("StarPunchScale", &Bar::StarPunchScale)
        .template Property<float>("StarSpinDegrees", &Bar::StarSpinDegrees)
        .template Property<float>("StarSpinDuratin", &Bar::StarSpinDuratin)
        .template Property<Engine::Colour>("lightColor", &Bar::lightColor)
        .template Property<Engine::Colour>("invisible", &Bar::invisible);
}

} // namespace

void UIBindings::Fill(CompositionRoot& root) {
    using Global = GlobalInstaller::Slot;
    auto& global = root.Global().Slots();
    global.Fill(Global::SettingsManager, [](Container& c) {
        auto binding = c.BindSingle<SettingsManager>();
        c.BindAlias<IVolumeSettings, SettingsManager>();
        c.BindAlias<INotificationSettings, SettingsManager>();
        return binding;
    });
    global.Fill(Global::BlockerManager, [](Container& c) {
        return c.BindFromTemplate<BlockerManager>("BlockerManager").WithObjectName("BlockerManager");
    });
    global.Fill(Global::PopUpManager, [](Container& c) {
        return c.BindFromTemplate<PopUpManager>("PopUpManager").WithObjectName("PopUpManager");
    });
    global.Fill(Global::GenericPopupFactory,
                [](Container& c) { return c.BindFactory<GenericPopup::Factory>("GenericPopup"); });
    global.Fill(Global::BackButtonManager, [](Container& c) { return c.BindSingle<BackButtonManager>(); });
    global.Fill(Global::ErrorPanelFactory, [](Container& c) {
        auto binding = c.BindFactory<ErrorPanel::Factory>("ErrorPanel").WithObjectName("ErrorPanel");
        c.BindAlias<IErrorPanelFactory, ErrorPanel::Factory>();
        return binding;
    });
    global.Fill(Global::ScreenFader, [](Container& c) {
        auto binding = c.BindSingle<ScreenFader>();
        c.BindAlias<IScreenFader, ScreenFader>();
        return binding;
    });

    using Main = MainInstaller::Slot;
    auto& main = root.Main().Slots();
    main.Fill(Main::UIManager, [](Container& c) { return c.BindSceneInstance<UIManager>(); });
    main.Fill(Main::MainMenu, [](Container& c) { return c.BindSingle<MainMenu>(); });
    main.Fill(Main::PhotoCameraMenu, [](Container& c) { return c.BindSceneInstance<PhotoCameraMenu>(); });
    main.Fill(Main::ReservationMenuRefactor,
              [](Container& c) { return c.BindSceneInstance<ReservationMenuRefactor>(); });
    main.Fill(Main::TaskMenu, [](Container& c) { return c.BindSceneInstance<TaskMenu>(); });
    main.Fill(Main::AdvertisingMenuRefactor,
              [](Container& c) { return c.BindSceneInstance<AdvertisingMenuRefactor>(); });
    main.Fill(Main::DeliveryMenuRefactor,
              [](Container& c) { return c.BindSceneInstance<DeliveryMenuRefactor>(); });
    main.Fill(Main::SettingsMenu, [](Container& c) { return c.BindSceneInstance<SettingsMenu>(); });
    main.Fill(Main::CraftingMenuRefactor,
              [](Container& c) { return c.BindSceneInstance<CraftingMenuRefactor>(); });
    main.Fill(Main::CashShopMenu, [](Container& c) { return c.BindSceneInstance<CashShopMenu>(); });
    main.Fill(Main::GameUI, [](Container& c) {
        auto binding = c.BindSingle<GameUI>();
        c.BindAlias<IGameUI, GameUI>();
        return binding;
    });
    main.Fill(Main::MainSceneWorld, [](Container& c) {
        auto binding = c.BindSingle<MainSceneWorld>();
        c.BindAlias<IMainSceneWorld, MainSceneWorld>();
        return binding;
    });
    main.Fill(Main::PopUpManager, [](Container& c) { return c.BindSceneInstance<PopUpManager>(); });
    main.Fill(Main::GenericPopupFactory,
              [](Container& c) { return c.BindFactory<GenericPopup::Factory>("GenericPopup"); });
    main.Fill(Main::CurrencyUI, [](Container& c) { return c.BindSceneInstance<CurrencyUI>(); });
    main.Fill(Main::EffectsManager, [](Container& c) { return c.BindSingle<EffectsManager>(); });
    main.Fill(Main::XPBar, [](Container& c) { return c.BindSceneInstance<XPBar>(); });
    main.Fill(Main::PrestigeUI, [](Container& c) { return c.BindSceneInstance<PrestigeUI>(); });
    main.Fill(Main::CurrencyHUD, [](Container& c) { return c.BindSceneInstance<CurrencyHUD>(); });
    main.Fill(Main::AttentionMarkerManager,
              [](Container& c) { return c.BindSceneInstance<AttentionMarkerManager>(); });
    main.Fill(Main::AttentionMarkerFactory,
              [](Container& c) { return c.BindFactory<AttentionMarker::Factory>("UI/AttentionMarker"); });
    main.Fill(Main::MainMenuButtonsHUD,
              [](Container& c) { return c.BindSceneInstance<MainMenuButtonsHUD>(); });
    main.Fill(Main::ScanningCanvas, [](Container& c) { return c.BindSceneInstance<ScanningCanvas>(); });
    main.Fill(Main::ARModeButton, [](Container& c) { return c.BindSceneInstance<ARModeButton>(); });
    main.Fill(Main::ChatWindow, [](Container& c) { return c.BindSceneInstance<ChatWindow>(); });
    main.Fill(Main::QuipManager, [](Container& c) { return c.BindSingle<QuipManager>(); });
}

void UIBindings::RegisterComponents(Engine::ComponentRegistry& registry) {
    registry.Register<BlockerManager>("BlockerManager")
        .Property("ShowHideDuration", &BlockerManager::ShowHideDuration)
        .Property("ActiveAlpha", &BlockerManager::ActiveAlpha);
    registry.Register<PopUpManager>("PopUpManager");
    registry.Register<AttentionMarkerManager>("AttentionMarkerManager");
    registry.Register<BirdUI>("BirdUI").Property("TimerShowDuration", &BirdUI::TimerShowDuration);
    registry.Register<PlantUI>("PlantUI");
    registry.Register<AttentionMarker>("AttentionMarker").Property("OffSet", &AttentionMarker::OffSet);
    registry.Register<GenericPopup>("GenericPopup")
        .Property<float>("TransitionTime", &GenericPopup::TransitionTime)
        .Property<bool>("showBlocker", &GenericPopup::showBlocker)
        .Property<Engine::Vec2>("panelOnScreenPosition", &GenericPopup::_panelOnScreenPosition);
    registry.Register<ErrorPanel>("ErrorPanel")
        .Property<float>("TransitionTime", &ErrorPanel::TransitionTime)
        .Property<bool>("showBlocker", &ErrorPanel::showBlocker);
    registry.Register<FaderPanel>("FaderPanel");
    registry.Register<CurrencyUI>("CurrencyUI");
    registry.Register<CurrencyHUD>("CurrencyHUD")
        .Property<bool>("VerticalTransition", &CurrencyHUD::VerticalTransition)
        .Property<float>("OffscreenYPosition", &CurrencyHUD::OffscreenYPosition)
        .Property<bool>("HorizontalTransition", &CurrencyHUD::HorizontalTransition)
        .Property<float>("OffscreenXPosition", &CurrencyHUD::OffscreenXPosition)
        .Property<float>("ShowHideDuration", &CurrencyHUD::ShowHideDuration)
        .Property<bool>("ShouldHideOnIdle", &CurrencyHUD::ShouldHideOnIdle)
        .Property<bool>("ShouldHideOnCameraOpen", &CurrencyHUD::ShouldHideOnCameraOpen)
        .Property<bool>("ShouldHideOnRadialMenuOpen", &CurrencyHUD::ShouldHideOnRadialMenuOpen);
    registry.Register<XPBar>("XPBar");
    registry.Register<XPBarUI>("XPBarUI");
    registry.Register<PrestigeUI>("PrestigeUI");
    RegisterSegmentedBar(registry.Register<ComplexProgressBar>("ComplexProgressBar"));
    RegisterSegmentedBar(registry.Register<BorderedComplexBar>("BorderedComplexBar"))
        .Property<std::string>("BordersTransform", &BorderedComplexBar::BordersTransform)
        .Property<Engine::Colour>("grey", &BorderedComplexBar::grey);
    registry.Register<ExclamationMark>("ExclamationMark");
    registry.Register<MiniDisplayMenuButton>("MiniDisplayMenuButton")
        .Property<bool>("open", &MiniDisplayMenuButton::open)
        .Property<float>("maxHeight", &MiniDisplayMenuButton::maxHeight)
        .Property<float>("minHeight", &MiniDisplayMenuButton::minHeight)
        .Property<float>("duration", &MiniDisplayMenuButton::duration);
    registry.Register<UIManager>("UIManager");
    registry.Register<ReservationMenuRefactor>("ReservationMenuRefactor");
    registry.Register<AdvertisingMenuRefactor>("AdvertisingMenuRefactor");
    registry.Register<TaskMenu>("TaskMenu");
    registry.Register<CraftingMenuRefactor>("CraftingMenuRefactor");
    registry.Register<DeliveryMenuRefactor>("DeliveryMenuRefactor");
    registry.Register<CashShopMenu>("CashShopMenu");
    registry.Register<SettingsMenu>("SettingsMenu");
    registry.Register<PhotoCameraMenu>("PhotoCameraMenu");
    registry.Register<MainMenuButtonsHUD>("MainMenuButtonsHUD")
        .Property<bool>("VerticalTransition", &MainMenuButtonsHUD::VerticalTransition)
        .Property<float>("OffscreenYPosition", &MainMenuButtonsHUD::OffscreenYPosition)
        .Property<bool>("HorizontalTransition", &MainMenuButtonsHUD::HorizontalTransition)
        .Property<float>("OffscreenXPosition", &MainMenuButtonsHUD::OffscreenXPosition)
        .Property<float>("ShowHideDuration", &MainMenuButtonsHUD::ShowHideDuration)
        .Property<bool>("ShouldHideOnIdle", &MainMenuButtonsHUD::ShouldHideOnIdle)
        .Property<bool>("ShouldHideOnCameraOpen", &MainMenuButtonsHUD::ShouldHideOnCameraOpen)
        .Property<bool>("ShouldHideOnRadialMenuOpen", &MainMenuButtonsHUD::ShouldHideOnRadialMenuOpen);
    registry.Register<ARModeButton>("ARModeButton");
    registry.Register<ScanningCanvas>("ScanningCanvas");
    registry.Register<LocalizedSdfText>("LocalizedSdfText")
        .Property("Key", [](LocalizedSdfText& text, const Engine::ComponentRegistry::Value& value) {
            text.Key(Engine::ComponentRegistry::Read<std::string>(value));
        });
    registry.Register<LocaliseText>("LocaliseText");
    registry.Register<FontTextSwitcher>("FontTextSwitcher").Property("FontType", &FontTextSwitcher::FontType);
    registry.Register<ManualContentFitter>("ManualContentFitter")
        .Property("TopPadding", &ManualContentFitter::TopPadding)
        .Property("BottomPadding", &ManualContentFitter::BottomPadding)
        .Property("LeftPadding", &ManualContentFitter::LeftPadding)
        .Property("RightPadding", &ManualContentFitter::RightPadding);
    registry.Register<CenterChildren>("CenterChildren")
        .Property("space", &CenterChildren::space)
        .Property("horizontal", &CenterChildren::horizontal)
        .Property("vertical", &CenterChildren::vertical)
        .Property("resizeParent", &CenterChildren::resizeParent);
    registry.Register<SafeAreaFitter>("SafeAreaFitter")
        .Property("IgnoreBottom", &SafeAreaFitter::IgnoreBottom)
        .Property("IgnoreTop", &SafeAreaFitter::IgnoreTop)
        .Property("IgnoreLeft", &SafeAreaFitter::IgnoreLeft)
        .Property("IgnoreRight", &SafeAreaFitter::IgnoreRight);
    registry.Register<AcquireMainCameraForCanvas>("AcquireMainCameraForCanvas");
    registry.Register<HighlightArrowCanvas>("HighlightArrowCanvas");
    registry.Register<ChatWindow>("ChatWindow");
}

} // namespace Quillmere
