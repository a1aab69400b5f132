/*
 * Wires the interface into the program in two separate passes. Fill gives the global and main
 * installers one function per slot; such a function takes a container, binds a class in it and
 * returns the binding. RegisterComponents ties component names to classes and to the fields that
 * data may set on them. The passes meet in the component classes: whatever Fill binds from a
 * scene, from a template or through a factory also has an entry in the second pass, so a new
 * component of that kind needs a line in both. Classes bound with BindSingle have no entry there.
 */
#include "ui/UIBindings.h"

#include "core/composition/CompositionRoot.h"
#include "core/content/AssetManager.h"
#include "core/content/DLCManager.h"
#include "core/content/FontManager.h"
#include "core/content/LocalisationManager.h"
#include "core/ports/IARController.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/HelpshiftManager.h"
#include "core/services/NotificationsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/TimeManager.h"
#include "core/startup/GameHelperManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/GameManager.h"
#include "core/startup/GlobalSettings.h"
#include "core/startup/SplashScreenLoader.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/deliveries/DeliveryEffect.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/prestige/PrestigeManager.h"
#include "economy/shop/ShopManager.h"
#include "economy/tasks/TaskManager.h"
#include "engine/device/DesktopRewardedVideo.h"
#include "engine/device/IBrowserLinks.h"
#include "engine/device/IShareSheet.h"
#include "engine/device/ar/ARSession.h"
#include "engine/io/IHttpClient.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "interaction/ar/ARManager.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "platform/DeviceManager.h"
#include "platform/FacebookManager.h"
#include "platform/VideoPlayer.h"
#include "tutorial/TutorialInstructionManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/effects/AttentionMarker.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/FireworkScript.h"
#include "ui/effects/OverlayParticleManager.h"
#include "ui/effects/ParticleEffectManager.h"
#include "ui/effects/PinnableText.h"
#include "ui/effects/PinnableTimer.h"
#include "ui/effects/QuantityTupleEffect.h"
#include "ui/effects/QuantityTupleUI.h"
#include "ui/effects/RayEffect.h"
#include "ui/effects/StarRatingEffect.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/AcquireMainCameraForCanvas.h"
#include "ui/framework/BackButtonManager.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/CenterChildren.h"
#include "ui/framework/DraggableArea.h"
#include "ui/framework/ErrorPanel.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/FAQExpandedPanel.h"
#include "ui/framework/FaderPanel.h"
#include "ui/framework/FontTextSwitcher.h"
#include "ui/framework/GameUI.h"
#include "ui/framework/GenericPopup.h"
#include "ui/framework/HandleScrollRect.h"
#include "ui/framework/HandleSlider.h"
#include "ui/framework/HighlightArrowCanvas.h"
#include "ui/framework/HorizontalItemScroller.h"
#include "ui/framework/ItemDescriptionPanel.h"
#include "ui/framework/LevelUpStub.h"
#include "ui/framework/LocaliseText.h"
#include "ui/framework/LocalizedSdfText.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/MainSceneWorld.h"
#include "ui/framework/ManualContentFitter.h"
#include "ui/framework/NestedScrollViewHandler.h"
#include "ui/framework/NextLevelRewards.h"
#include "ui/framework/PopUpManager.h"
#include "ui/framework/ProgressTimerManager.h"
#include "ui/framework/QuipManager.h"
#include "ui/framework/ReviewPanelElement.h"
#include "ui/framework/RewardProgress.h"
#include "ui/framework/RewardedVideoOverlay.h"
#include "ui/framework/SafeAreaFitter.h"
#include "ui/framework/ScanningCanvas.h"
#include "ui/framework/ScreenFader.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/TaskStub.h"
#include "ui/framework/TransitionPanelRefactor.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/VideoAdManager.h"
#include "ui/hud/BirdUI.h"
#include "ui/hud/BorderedComplexBar.h"
#include "ui/hud/ChatWindow.h"
#include "ui/hud/ComplexProgressBar.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/ExclamationMark.h"
#include "ui/hud/HUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/hud/MiniDisplayMenuButton.h"
#include "ui/hud/NarratedMessage.h"
#include "ui/hud/PlantUI.h"
#include "ui/hud/PrestigeUI.h"
#include "ui/hud/RevealText.h"
#include "ui/hud/RevealableText.h"
#include "ui/hud/TaskMenuButton.h"
#include "ui/hud/XPBar.h"
#include "ui/hud/XPBarUI.h"
#include "ui/menus/ARModeSettings.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/AudioSettings.h"
#include "ui/menus/BirdElement.h"
#include "ui/menus/BirdRegionPanel.h"
#include "ui/menus/BorderedPhoto.h"
#include "ui/menus/CashShopItemPanel.h"
#include "ui/menus/CashShopMenu.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/CraftingPanel.h"
#include "ui/menus/DebugSettings.h"
#include "ui/menus/DeliveryItemStub.h"
#include "ui/menus/DeliveryMenu.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/EventItemStub.h"
#include "ui/menus/FAQStub.h"
#include "ui/menus/GalleryButton.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/HelpAndSocialSettings.h"
#include "ui/menus/InventoryCraftingMenu.h"
#include "ui/menus/InventorySection.h"
#include "ui/menus/ItemRequirement.h"
#include "ui/menus/ItemShopSubPanel.h"
#include "ui/menus/LanguageSettings.h"
#include "ui/menus/MarketingStub.h"
#include "ui/menus/MiniReservationsDisplay.h"
#include "ui/menus/NewSpeciesButton.h"
#include "ui/menus/NotificationSettings.h"
#include "ui/menus/PackItem.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/ReservationMiniDisplayPanel.h"
#include "ui/menus/ReservationStub.h"
#include "ui/menus/ReviewBookPanel.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/menus/ShelfButton.h"
#include "ui/menus/TarnwickShelf.h"
#include "ui/menus/TaskMenu.h"
#include "ui/menus/TermsOfServicePrivacySettings.h"
#include "ui/menus/UserSettings.h"
#include "ui/menus/VIBPanel.h"
#include "ui/screens/BackgroundImage.h"
#include "ui/screens/CraftingInformationPanel.h"
#include "ui/screens/DeliveryInformationPanel.h"
#include "ui/screens/LevelUpPanel.h"
#include "ui/screens/MarketingInformationPanel.h"
#include "ui/screens/OnScreenDebugMenu.h"
#include "ui/screens/PhotoGalleryPanel.h"
#include "ui/screens/PhotoInspection.h"
#include "ui/screens/PurchaseSuccessfulPanel.h"
#include "ui/screens/SkipPanel.h"
#include "ui/screens/TutorialCompletePanel.h"
#include "ui/screens/VIPFeedbackPanel.h"
#include "ui/screens/VIPInfoPanel.h"
#include "ui/screens/WelcomePanel.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/BirdReviewManager.h"
#include "world/managers/EventsManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

using Engine::Container;

namespace {

// The editor fields of every sliding part of the interface.
template <class Hud> auto RegisterHUD(Engine::ComponentRegistry::Registration<Hud, Engine::Component> hud) {
    // Adds the same eight fields to whichever class is passed in and returns the registration, so
    // a caller can go on chaining. &Hud::Field has the type pointer to member of the class that
    // declares the field, which may be a base of Hud, so the value type is stated instead of being
    // left to deduction. The word template before Property is required because the type of hud
    // depends on a template parameter; without it the < would be read as a comparison. A class
    // that lacks one of the eight members fails to compile here.
    return hud.template Property<bool>("VerticalTransition", &Hud::VerticalTransition)
        .template Property<float>("OffscreenYPosition", &Hud::OffscreenYPosition)
        .template Property<bool>("HorizontalTransition", &Hud::HorizontalTransition)
        .template Property<float>("OffscreenXPosition", &Hud::OffscreenXPosition)
        .template Property<float>("ShowHideDuration", &Hud::ShowHideDuration)
        .template Property<bool>("ShouldHideOnIdle", &Hud::ShouldHideOnIdle)
        .template Property<bool>("ShouldHideOnCameraOpen", &Hud::ShouldHideOnCameraOpen)
        .template Property<bool>("ShouldHideOnRadialMenuOpen", &Hud::ShouldHideOnRadialMenuOpen);
}

// The editor fields every segmented bar shares.
template <class Bar>
auto RegisterSegmentedBar(Engine::ComponentRegistry::Registration<Bar, Engine::Component> bar) {
    // Works as RegisterHUD does, for the bars; returning the registration is what lets
    // BorderedComplexBar add two keys of its own after these nine. The key strings,
    // StarPunchInteval and StarSpinDuratin included, are independent of the C++ members: renaming
    // a member leaves data untouched, while changing a key changes the name under which a value
    // has to be supplied.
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

// Hands over functions, not finished objects. None of the lambdas captures anything, so they work
// with the container they are given and do not depend on root or on the locals of this method once
// it has returned. A lambda's return value is the binding for its slot; where a lambda adds
// aliases or further instances, it keeps the main binding in a variable first and returns that one
// at the end.
void UIBindings::Fill(CompositionRoot& root) {
    using Global = GlobalInstaller::Slot;
    // The reference matters: with plain auto a copyable slot table would be copied, and the fills
    // below would go into the copy and be lost.
    auto& global = root.Global().Slots();
    // The aliases let a class depend on IVolumeSettings or INotificationSettings and be served by
    // the settings manager without naming it. Both point at the SettingsManager binding made just
    // before, so a further interface of the manager needs one more alias line, not another
    // BindSingle. The slot receives the binding of the class itself, not that of an alias.
    global.Fill(Global::SettingsManager, [](Container& c) {
        auto binding = c.BindSingle<SettingsManager>();
        c.BindAlias<IVolumeSettings, SettingsManager>();
        c.BindAlias<INotificationSettings, SettingsManager>();
        return binding;
    });
    // Built from a template instead of being taken from a scene, and given an explicit object
    // name. The template path has no folder, unlike the UI/, Effects/ and Chat/ paths further
    // down.
    global.Fill(Global::BlockerManager, [](Container& c) {
        return c.BindFromTemplate<BlockerManager>("BlockerManager").WithObjectName("BlockerManager");
    });
    // PopUpManager is supplied twice in this method from different sources: the global installer
    // builds one from a template, while the main installer binds the one that sits in its scene. A
    // change to what the manager expects of its children or fields has to hold for both.
    global.Fill(Global::PopUpManager, [](Container& c) {
        return c.BindFromTemplate<PopUpManager>("PopUpManager").WithObjectName("PopUpManager");
    });
    // The main installer fills a slot of the same name with the same template path. If the path
    // changes, change it in both places, or pop-ups will differ according to which container made
    // them.
    global.Fill(Global::GenericPopupFactory,
                [](Container& c) { return c.BindFactory<GenericPopup::Factory>("GenericPopup"); });
    global.Fill(Global::BackButtonManager, [](Container& c) { return c.BindSingle<BackButtonManager>(); });
    // The alias points at the factory, not at the panel. A class that depends on
    // IErrorPanelFactory can therefore ask for error panels without knowing the concrete factory
    // type. The object name belongs to the factory binding, which is also what the slot receives.
    global.Fill(Global::ErrorPanelFactory, [](Container& c) {
        auto binding = c.BindFactory<ErrorPanel::Factory>("ErrorPanel").WithObjectName("ErrorPanel");
        c.BindAlias<IErrorPanelFactory, ErrorPanel::Factory>();
        return binding;
    });
    // Follows the settings manager with a single interface: IScreenFader leads to the ScreenFader
    // binding, and the concrete binding is what goes back to the slot.
    global.Fill(Global::ScreenFader, [](Container& c) {
        auto binding = c.BindSingle<ScreenFader>();
        c.BindAlias<IScreenFader, ScreenFader>();
        return binding;
    });

    using Main = MainInstaller::Slot;
    // From here on the slots belong to the main installer. Three kinds of source recur:
    // BindSceneInstance for components that are part of the scene, BindSingle for a single shared
    // object, and BindFactory for components made again and again from a template path. Moving a
    // class from one kind to another also affects its registration, since the scene and template
    // kinds rely on an entry in RegisterComponents. The slot enumeration is another type than the
    // global one, so equal names such as PopUpManager do not clash.
    auto& main = root.Main().Slots();
    main.Fill(Main::UIManager, [](Container& c) { return c.BindSceneInstance<UIManager>(); });
    // Bound as a single, unlike the menus around it, which are components of the scene. It has no
    // entry in RegisterComponents to go with it.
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
    // IGameUI and GameUI lead to one binding, as the alias names GameUI as its target and nothing
    // else is bound for the interface. A class that needs only the interface should ask for
    // IGameUI, which keeps it free of the concrete header.
    main.Fill(Main::GameUI, [](Container& c) {
        auto binding = c.BindSingle<GameUI>();
        c.BindAlias<IGameUI, GameUI>();
        return binding;
    });
    // The same pairing of class and interface as for GameUI. Removing the alias would still
    // compile, but a class asking for IMainSceneWorld would no longer be served by this slot.
    main.Fill(Main::MainSceneWorld, [](Container& c) {
        auto binding = c.BindSingle<MainSceneWorld>();
        c.BindAlias<IMainSceneWorld, MainSceneWorld>();
        return binding;
    });
    // Takes the scene's own manager, in contrast to the template-built one of the global
    // installer. This line names no template, so the scene has to contain the component.
    main.Fill(Main::PopUpManager, [](Container& c) { return c.BindSceneInstance<PopUpManager>(); });
    main.Fill(Main::GenericPopupFactory,
              [](Container& c) { return c.BindFactory<GenericPopup::Factory>("GenericPopup"); });
    main.Fill(Main::CurrencyUI, [](Container& c) { return c.BindSceneInstance<CurrencyUI>(); });
    main.Fill(Main::EffectsManager, [](Container& c) { return c.BindSceneInstance<EffectsManager>(); });
    main.Fill(Main::XPBar, [](Container& c) { return c.BindSceneInstance<XPBar>(); });
    main.Fill(Main::PrestigeUI, [](Container& c) { return c.BindSceneInstance<PrestigeUI>(); });
    main.Fill(Main::CurrencyHUD, [](Container& c) { return c.BindSceneInstance<CurrencyHUD>(); });
    // The manager comes from the scene, while the markers come from the factory in the next slot.
    // The two are bound separately, so replacing the marker template leaves the manager's binding
    // as it is.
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
    // Template paths name an asset, not a class, and the two can differ: QuantityTupleEffect is
    // made from Effects/ItemEffect, PinnableText from Effects/Timer and PinnableTimer from
    // Effects/ImageTimer. To find the template behind a factory, go by the path given here and not
    // by the class name.
    main.Fill(Main::QuantityTupleEffectFactory,
              [](Container& c) { return c.BindFactory<QuantityTupleEffect::Factory>("Effects/ItemEffect"); });
    main.Fill(Main::QuantityTupleUIFactory,
              [](Container& c) { return c.BindFactory<QuantityTupleUI::Factory>("Effects/QuantityTuple"); });
    main.Fill(Main::PinnableTextFactory,
              [](Container& c) { return c.BindFactory<PinnableText::Factory>("Effects/Timer"); });
    main.Fill(Main::PinnableTimerFactory,
              [](Container& c) { return c.BindFactory<PinnableTimer::Factory>("Effects/ImageTimer"); });
    main.Fill(Main::ProgressTimerManager,
              [](Container& c) { return c.BindSceneInstance<ProgressTimerManager>(); });
    main.Fill(Main::MiniReservationsDisplay,
              [](Container& c) { return c.BindSceneInstance<MiniReservationsDisplay>(); });
    // Binds one particular object of the scene instead of a component class. The reservation strip
    // is found first, then the child at ContentPath below it, and the RectTransform of that child
    // becomes the bound instance. The slot depends on the layout of the scene: renaming or moving
    // one of the objects on the path makes the lookup fail even though the strip itself is still
    // there.
    main.Fill(Main::MiniReservationParent, [](Container& c) {
        auto* display = c.GetScene()->FindComponent<MiniReservationsDisplay>(true);
        // The search runs when this function is called with its container, so the strip must be in
        // that container's scene by then.
        Engine::SceneObject* content =
            display ? display->GetSceneObject().FindChild(MiniReservationsDisplay::ContentPath) : nullptr;
        // One test covers two failures. Without a strip, display is null and the conditional above
        // makes content null as well; with a strip but no child at the path, content is null too.
        // Throwing here stops both cases before *content is dereferenced in the return statement.
        // The message spells out the child path as plain text, so a change to ContentPath has to
        // be repeated in it by hand.
        if (!content)
            throw Engine::BindingError(
                "MainScene has no reservation strip with its \"ScrollView/Viewport/Content\"");
        // Many interface objects can have a RectTransform, so the type alone would not tell which
        // one is wanted; the id does. Whoever asks for this parent has to use exactly the same
        // string, and a misspelling there is not something the compiler can catch.
        return c.BindInstance(Engine::RectTransform::Ensure(*content)).WithId("MiniReservationParent");
    });
    // The panels shown in the strip have a path that differs from their class:
    // ReservationMiniDisplayPanel is made from UI/MiniReservationPanel.
    main.Fill(Main::ReservationMiniDisplayPanelFactory, [](Container& c) {
        return c.BindFactory<ReservationMiniDisplayPanel::Factory>("UI/MiniReservationPanel");
    });
    main.Fill(Main::SkipPanel, [](Container& c) { return c.BindSceneInstance<SkipPanel>(); });
    main.Fill(Main::TutorialCompletePanel,
              [](Container& c) { return c.BindSceneInstance<TutorialCompletePanel>(); });
    main.Fill(Main::ShelfButtonFactory,
              [](Container& c) { return c.BindFactory<ShelfButton::Factory>("UI/ShelfButton"); });
    main.Fill(Main::MarketingStubFactory,
              [](Container& c) { return c.BindFactory<MarketingStub::Factory>("UI/MarketingStub"); });
    main.Fill(Main::MarketingInformationPanel,
              [](Container& c) { return c.BindSceneInstance<MarketingInformationPanel>(); });
    main.Fill(Main::ReservationStubFactory,
              [](Container& c) { return c.BindFactory<ReservationStub::Factory>("UI/ReservationStub"); });
    main.Fill(Main::ReviewBookPanel, [](Container& c) { return c.BindSceneInstance<ReviewBookPanel>(); });
    main.Fill(Main::Guestbook, [](Container& c) { return c.BindSceneInstance<Guestbook>(); });
    main.Fill(Main::VIPInfoPanel, [](Container& c) { return c.BindSceneInstance<VIPInfoPanel>(); });
    main.Fill(Main::NewSpeciesButton, [](Container& c) { return c.BindSceneInstance<NewSpeciesButton>(); });
    // The ending Template is part of the asset path here, as it is for BirdRegionPanel,
    // BorderedPhoto and GalleryButton further down. The other UI/ paths do not have it, so copying
    // a line from a neighbour means checking the ending.
    main.Fill(Main::VIBPanelFactory,
              [](Container& c) { return c.BindFactory<VIBPanel::Factory>("UI/VIBPanelTemplate"); });
    main.Fill(Main::BirdRegionPanelFactory, [](Container& c) {
        return c.BindFactory<BirdRegionPanel::Factory>("UI/BirdRegionPanelTemplate");
    });
    main.Fill(Main::FAQBookPanel, [](Container& c) { return c.BindSceneInstance<FAQBookPanel>(); });
    // The object name is set to SpeechBubble, the last part of the template path, and not to
    // RevealableText. Code that looks for these objects by name depends on that text, so treat it
    // as part of the contract and not as a label. The next slot does the same with Message for
    // NarratedMessage.
    main.Fill(Main::RevealableTextFactory, [](Container& c) {
        return c.BindFactory<RevealableText::Factory>("Chat/SpeechBubble").WithObjectName("SpeechBubble");
    });
    main.Fill(Main::NarratedMessageFactory, [](Container& c) {
        return c.BindFactory<NarratedMessage::Factory>("Chat/Message").WithObjectName("Message");
    });
    main.Fill(Main::StarRatingEffectFactory, [](Container& c) {
        return c.BindFactory<StarRatingEffect::Factory>("Effects/StarRatingEffect");
    });
    main.Fill(Main::UIButtonFactory,
              [](Container& c) { return c.BindFactory<UIButton::Factory>("UI/UIButton"); });
    // The panel itself is bound, not a factory, so users of this slot get a panel without asking
    // for a new one. It differs from FAQBookPanel, which is bound from the scene: this one is
    // built from its template, and the scene does not need to contain it. ItemDescriptionPanel
    // below is handled in the same way.
    main.Fill(Main::FAQExpandedPanel, [](Container& c) {
        return c.BindFromTemplate<FAQExpandedPanel>("UI/FAQExpandedPanel").WithObjectName("FAQExpandedPanel");
    });
    main.Fill(Main::ItemDescriptionPanel, [](Container& c) {
        return c.BindFromTemplate<ItemDescriptionPanel>("UI/ItemDescriptionPanel")
            .WithObjectName("ItemDescriptionPanel");
    });
    main.Fill(Main::LevelUpStubFactory,
              [](Container& c) { return c.BindFactory<LevelUpStub::Factory>("UI/LevelUpStub"); });
    main.Fill(Main::DeliveryItemStubFactory,
              [](Container& c) { return c.BindFactory<DeliveryItemStub::Factory>("UI/DeliveryItemStub"); });
    main.Fill(Main::DeliveryInformationPanel,
              [](Container& c) { return c.BindSceneInstance<DeliveryInformationPanel>(); });
    main.Fill(Main::CraftingInformationPanel,
              [](Container& c) { return c.BindSceneInstance<CraftingInformationPanel>(); });
    main.Fill(Main::PurchaseSuccessfulPanel,
              [](Container& c) { return c.BindSceneInstance<PurchaseSuccessfulPanel>(); });
    main.Fill(Main::PhotoGalleryPanel, [](Container& c) { return c.BindSceneInstance<PhotoGalleryPanel>(); });
    main.Fill(Main::PhotoInspection, [](Container& c) { return c.BindSceneInstance<PhotoInspection>(); });
    main.Fill(Main::BorderedPhotoFactory,
              [](Container& c) { return c.BindFactory<BorderedPhoto::Factory>("UI/BorderedPhotoTemplate"); });
    main.Fill(Main::GalleryButtonFactory,
              [](Container& c) { return c.BindFactory<GalleryButton::Factory>("UI/GalleryButtonTemplate"); });
    // DeliveryStub has no include under its own name; it reaches this code through one of the
    // other headers. The same is true of CraftingStub, CraftingElement, CashShopBanner,
    // CashShopGridPanel, the two bundle panels, the two MidSizedShopItem classes and VideoPanel.
    // Before dropping an include that seems to serve no purpose, make sure that none of these
    // types comes from it.
    main.Fill(Main::DeliveryStubFactory,
              [](Container& c) { return c.BindFactory<DeliveryStub::Factory>("UI/DeliveryStub"); });
    main.Fill(Main::CraftingStubFactory,
              [](Container& c) { return c.BindFactory<CraftingStub::Factory>("UI/CraftingStub"); });
    main.Fill(Main::CraftingElementFactory,
              [](Container& c) { return c.BindFactory<CraftingElement::Factory>("UI/CraftingElement"); });
    main.Fill(Main::CashShopItemPanelFactory, [](Container& c) {
        return c.BindFactory<CashShopItemPanel::Factory>("UI/CashShopItemPanel")
            .WithObjectName("CashShopItemPanel");
    });
    main.Fill(Main::ItemShopSubPanelFactory,
              [](Container& c) { return c.BindFactory<ItemShopSubPanel::Factory>("UI/ItemShopSubPanel"); });
    main.Fill(Main::CashShopBannerFactory,
              [](Container& c) { return c.BindFactory<CashShopBanner::Factory>("UI/CashShopBanner"); });
    main.Fill(Main::CashShopGridPanelFactory,
              [](Container& c) { return c.BindFactory<CashShopGridPanel::Factory>("UI/CashShopGridPanel"); });
    main.Fill(Main::LargeBundlePanelFactory,
              [](Container& c) { return c.BindFactory<LargeBundlePanel::Factory>("UI/LargeBundlePanel"); });
    main.Fill(Main::SmallBundlePanelFactory,
              [](Container& c) { return c.BindFactory<SmallBundlePanel::Factory>("UI/SmallBundlePanel"); });
    // This path and that of the next slot differ only in the ending Grid. The paths are plain
    // strings, so swapping them would compile and show up no earlier than when an object is made
    // from the wrong template.
    main.Fill(Main::MidSizedShopItemGridFactory, [](Container& c) {
        return c.BindFactory<MidSizedShopItemGrid::Factory>("UI/MidSizedShopItemGrid");
    });
    main.Fill(Main::MidSizedShopItemFactory,
              [](Container& c) { return c.BindFactory<MidSizedShopItem::Factory>("UI/MidSizedShopItem"); });
    main.Fill(Main::VideoPanelFactory,
              [](Container& c) { return c.BindFactory<VideoPanel::Factory>("UI/VideoPanel"); });
    main.Fill(Main::OverlayParticleManager,
              [](Container& c) { return c.BindSceneInstance<OverlayParticleManager>(); });
    main.Fill(Main::ParticleEffectManager,
              [](Container& c) { return c.BindSingle<ParticleEffectManager>(); });
    // One slot sets up three things: the video player, a rewarded video implementation and the
    // interface that leads to it. The player's binding is stored first and returned, so whatever
    // the installer does with the returned binding applies to the player and not to the video
    // network.
    main.Fill(Main::VideoPlayer, [](Container& c) {
        auto binding = c.BindSingle<Tarnwick::VideoPlayer>();
        // The object is created as soon as this function runs, unlike the types bound by name
        // alone, and the temporary unique_ptr gives up ownership in the call. To use another
        // network, change the class both here and in the alias below; changing one of them alone
        // leaves the alias pointing at a type that this slot has not bound.
        c.BindInstance(std::make_unique<Engine::DesktopRewardedVideo>());
        c.BindAlias<Engine::IRewardedVideoNetwork, Engine::DesktopRewardedVideo>();
        return binding;
    });
    main.Fill(Main::VideoAdManager, [](Container& c) { return c.BindSingle<VideoAdManager>(); });
    main.Fill(Main::TaskStubFactory,
              [](Container& c) { return c.BindFactory<TaskStub::Factory>("UI/TaskStub"); });
    // The class is ReviewPanelElement but the path ends in ReviewPanel. ReviewBookPanel is another
    // class, taken from the scene in its own slot.
    main.Fill(Main::ReviewPanelElementFactory,
              [](Container& c) { return c.BindFactory<ReviewPanelElement::Factory>("UI/ReviewPanel"); });
    main.Fill(Main::FAQStubFactory,
              [](Container& c) { return c.BindFactory<FAQStub::Factory>("UI/FAQStub"); });
}

// Gives each component class the name by which data refers to it, here the same as the class name,
// followed by the keys that data may set. The strings are the contract: a renamed class can keep
// its old string, while a changed string cuts off data that still uses the old one. A field
// without a Property call cannot be set by key through this registration and keeps the value its
// class gives it. The method works on the registry alone and needs nothing from Fill.
void UIBindings::RegisterComponents(Engine::ComponentRegistry& registry) {
    // Here the value type is deduced from the member pointer, while the panels below state it in
    // angle brackets. Both forms give a key and the field it writes. When adding a field that is
    // declared in a base class, follow the explicit form, as the pointer then has the base's type
    // and not that of the registered class.
    registry.Register<BlockerManager>("BlockerManager")
        .Property("ShowHideDuration", &BlockerManager::ShowHideDuration)
        .Property("ActiveAlpha", &BlockerManager::ActiveAlpha);
    registry.Register<PopUpManager>("PopUpManager");
    registry.Register<AttentionMarkerManager>("AttentionMarkerManager");
    registry.Register<BirdUI>("BirdUI").Property("TimerShowDuration", &BirdUI::TimerShowDuration);
    registry.Register<PlantUI>("PlantUI");
    registry.Register<AttentionMarker>("AttentionMarker").Property("OffSet", &AttentionMarker::OffSet);
    // The key panelOnScreenPosition has no underscore although the member _panelOnScreenPosition
    // does. The same pair returns on many panels below, so keep the key as it is when copying an
    // entry. A key with the underscore would compile as well, but it would be a different key.
    registry.Register<GenericPopup>("GenericPopup")
        .Property<float>("TransitionTime", &GenericPopup::TransitionTime)
        .Property<bool>("showBlocker", &GenericPopup::showBlocker)
        .Property<Engine::Vec2>("panelOnScreenPosition", &GenericPopup::_panelOnScreenPosition);
    // Takes the transition time and the blocker switch as GenericPopup does, but offers no
    // panelOnScreenPosition, so the position of this panel cannot be set through its entry.
    registry.Register<ErrorPanel>("ErrorPanel")
        .Property<float>("TransitionTime", &ErrorPanel::TransitionTime)
        .Property<bool>("showBlocker", &ErrorPanel::showBlocker);
    registry.Register<FaderPanel>("FaderPanel");
    registry.Register<CurrencyUI>("CurrencyUI");
    // The registration is passed straight into the helper, which adds the shared sliding fields.
    // CurrencyHUD, MainMenuButtonsHUD, HUD and MiniReservationsDisplay go through it, so a field
    // added to the helper becomes settable on all four, and each of them must then have that
    // member.
    RegisterHUD(registry.Register<CurrencyHUD>("CurrencyHUD"));
    registry.Register<XPBar>("XPBar");
    registry.Register<XPBarUI>("XPBarUI");
    registry.Register<PrestigeUI>("PrestigeUI");
    RegisterSegmentedBar(registry.Register<ComplexProgressBar>("ComplexProgressBar"));
    // The two further keys hang on the registration that the helper returns, so this bar ends up
    // with eleven keys: the nine shared ones, then BordersTransform and grey. ComplexProgressBar
    // above stops at the nine.
    RegisterSegmentedBar(registry.Register<BorderedComplexBar>("BorderedComplexBar"))
        .Property<std::string>("BordersTransform", &BorderedComplexBar::BordersTransform)
        .Property<Engine::Colour>("grey", &BorderedComplexBar::grey);
    registry.Register<ExclamationMark>("ExclamationMark");
    // The limits are registered as separate values and nothing at this point compares them, so an
    // entry with minHeight above maxHeight is accepted here.
    registry.Register<MiniDisplayMenuButton>("MiniDisplayMenuButton")
        .Property<bool>("open", &MiniDisplayMenuButton::open)
        .Property<float>("maxHeight", &MiniDisplayMenuButton::maxHeight)
        .Property<float>("minHeight", &MiniDisplayMenuButton::minHeight)
        .Property<float>("duration", &MiniDisplayMenuButton::duration);
    registry.Register<TaskMenuButton>("TaskMenuButton");
    // An entry without properties still counts: it is what connects the name to the class. The
    // menus that follow are bound from the scene in Fill, so removing a line here would leave its
    // slot without a registered component type to match.
    registry.Register<UIManager>("UIManager");
    registry.Register<ReservationMenuRefactor>("ReservationMenuRefactor");
    registry.Register<AdvertisingMenuRefactor>("AdvertisingMenuRefactor");
    registry.Register<TaskMenu>("TaskMenu");
    registry.Register<CraftingMenuRefactor>("CraftingMenuRefactor");
    registry.Register<DeliveryMenuRefactor>("DeliveryMenuRefactor");
    registry.Register<CashShopMenu>("CashShopMenu");
    registry.Register<SettingsMenu>("SettingsMenu");
    registry.Register<PhotoCameraMenu>("PhotoCameraMenu");
    RegisterHUD(registry.Register<MainMenuButtonsHUD>("MainMenuButtonsHUD"));
    registry.Register<ARModeButton>("ARModeButton");
    registry.Register<ScanningCanvas>("ScanningCanvas");
    // Key is reached through a function call and not through a data member, so a lambda takes the
    // place of the member pointer. It reads the raw value as a string and passes it to the
    // component, which leaves the handling of the new key with LocalizedSdfText instead of writing
    // past it.
    registry.Register<LocalizedSdfText>("LocalizedSdfText")
        .Property("Key", [](LocalizedSdfText& text, const Engine::ComponentRegistry::Value& value) {
            text.Key(Engine::ComponentRegistry::Read<std::string>(value));
        });
    registry.Register<LocaliseText>("LocaliseText");
    registry.Register<FontTextSwitcher>("FontTextSwitcher").Property("FontType", &FontTextSwitcher::FontType);
    // The four paddings are independent keys, so data can set one side without repeating the
    // others.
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
    // Each flag excludes one edge by itself. There is no combined key, so ignoring both the top
    // and the bottom takes two entries in the data.
    registry.Register<SafeAreaFitter>("SafeAreaFitter")
        .Property("IgnoreBottom", &SafeAreaFitter::IgnoreBottom)
        .Property("IgnoreTop", &SafeAreaFitter::IgnoreTop)
        .Property("IgnoreLeft", &SafeAreaFitter::IgnoreLeft)
        .Property("IgnoreRight", &SafeAreaFitter::IgnoreRight);
    registry.Register<AcquireMainCameraForCanvas>("AcquireMainCameraForCanvas");
    registry.Register<HighlightArrowCanvas>("HighlightArrowCanvas");
    registry.Register<FireworkScript>("FireworkScript");
    // TransitionTime is deduced while the two positions state Engine::Vec2. Both end points are
    // settable here, whereas the pop-up panels register an on-screen position only.
    registry.Register<TransitionPanelRefactor>("TransitionPanelRefactor")
        .Property("TransitionTime", &TransitionPanelRefactor::TransitionTime)
        .Property<Engine::Vec2>("OffScreenPosition", &TransitionPanelRefactor::OffScreenPosition)
        .Property<Engine::Vec2>("OnScreenPosition", &TransitionPanelRefactor::OnScreenPosition);
    RegisterHUD(registry.Register<HUD>("HUD"));
    // These keys hold a lower limit, an upper limit and a factor per character for the time a
    // message is shown, plus the background alpha. They are stored one by one, and no check here
    // makes the lower limit stay below the upper one.
    registry.Register<ChatWindow>("ChatWindow")
        .Property("MinMessageShowDuration", &ChatWindow::MinMessageShowDuration)
        .Property("MaxMessageShowDuration", &ChatWindow::MaxMessageShowDuration)
        .Property("MessageShowDurationPerCharacterFactor", &ChatWindow::MessageShowDurationPerCharacterFactor)
        .Property("MessageBackgroundAlpha", &ChatWindow::MessageBackgroundAlpha);
    // Differs from NarratedMessage below by one key: Offset can be set here but not there. An
    // Offset given for a NarratedMessage would have no property to go to.
    registry.Register<RevealableText>("RevealableText")
        .Property<float>("FadeDuration", &RevealableText::FadeDuration)
        .Property<Engine::Vec2>("Offset", &RevealableText::Offset)
        .Property<float>("TextRevealDuration", &RevealableText::TextRevealDuration);
    registry.Register<NarratedMessage>("NarratedMessage")
        .Property<float>("FadeDuration", &NarratedMessage::FadeDuration)
        .Property<float>("TextRevealDuration", &NarratedMessage::TextRevealDuration);
    registry.Register<RevealText>("RevealText")
        .Property("TextRevealDuration", &RevealText::TextRevealDuration);
    registry.Register<ProgressTimerManager>("ProgressTimerManager");
    RegisterHUD(registry.Register<MiniReservationsDisplay>("MiniReservationsDisplay"));
    registry.Register<ReservationMiniDisplayPanel>("ReservationMiniDisplayPanel");
    registry.Register<ReservationStub>("ReservationStub");
    registry.Register<MarketingStub>("MarketingStub");
    // The settings sections from here to LanguageSettings are registered without keys and have no
    // slots of their own in Fill. SettingsMenu is the class that is bound there.
    registry.Register<UserSettings>("UserSettings");
    registry.Register<HelpAndSocialSettings>("HelpAndSocialSettings");
    registry.Register<ARModeSettings>("ARModeSettings");
    registry.Register<NotificationSettings>("NotificationSettings");
    registry.Register<AudioSettings>("AudioSettings");
    registry.Register<TermsOfServicePrivacySettings>("TermsOfServicePrivacySettings");
    registry.Register<LanguageSettings>("LanguageSettings");
    registry.Register<TarnwickShelf>("TarnwickShelf");
    registry.Register<ShelfButton>("ShelfButton");
    registry.Register<DebugSettings>("DebugSettings");
    registry.Register<OnScreenDebugMenu>("OnScreenDebugMenu");
    // From here on many panels repeat the pair TransitionTime and panelOnScreenPosition. Each
    // entry names its own class in the member pointers; when copying one, change the class in the
    // string, in the template argument and in every pointer, because a forgotten string would
    // compile and register the name of the wrong panel.
    registry.Register<SkipPanel>("SkipPanel")
        .Property<float>("TransitionTime", &SkipPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &SkipPanel::_panelOnScreenPosition);
    registry.Register<WelcomePanel>("WelcomePanel")
        .Property<float>("TransitionTime", &WelcomePanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &WelcomePanel::_panelOnScreenPosition);
    registry.Register<TutorialCompletePanel>("TutorialCompletePanel")
        .Property<float>("TransitionTime", &TutorialCompletePanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &TutorialCompletePanel::_panelOnScreenPosition);
    registry.Register<LevelUpPanel>("LevelUpPanel")
        .Property<float>("TransitionTime", &LevelUpPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &LevelUpPanel::_panelOnScreenPosition);
    // Adds four colours to the usual panel pair. Keys are compared as text, so the unusual
    // capitals of vIBColor have to be written the same way in the data.
    registry.Register<VIPFeedbackPanel>("VIPFeedbackPanel")
        .Property<float>("TransitionTime", &VIPFeedbackPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &VIPFeedbackPanel::_panelOnScreenPosition)
        .Property<Engine::Colour>("goodRatingColor", &VIPFeedbackPanel::goodRatingColor)
        .Property<Engine::Colour>("badRatingColor", &VIPFeedbackPanel::badRatingColor)
        .Property<Engine::Colour>("vIBColor", &VIPFeedbackPanel::vIBColor)
        .Property<Engine::Colour>("normalColor", &VIPFeedbackPanel::normalColor);
    registry.Register<BirdElement>("BirdElement");
    registry.Register<MarketingInformationPanel>("MarketingInformationPanel")
        .Property<float>("TransitionTime", &MarketingInformationPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &MarketingInformationPanel::_panelOnScreenPosition);
    registry.Register<ReviewBookPanel>("ReviewBookPanel")
        .Property<float>("TransitionTime", &ReviewBookPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &ReviewBookPanel::_panelOnScreenPosition);
    registry.Register<Guestbook>("Guestbook");
    // VIBPanel and BirdRegionPanel use the same key for separate fields, so a fade-in time set on
    // one has no effect on the other.
    registry.Register<VIBPanel>("VIBPanel").Property("DiscoveryFadeInTime", &VIBPanel::DiscoveryFadeInTime);
    registry.Register<BirdRegionPanel>("BirdRegionPanel")
        .Property("DiscoveryFadeInTime", &BirdRegionPanel::DiscoveryFadeInTime);
    registry.Register<NewSpeciesButton>("NewSpeciesButton");
    registry.Register<VIPInfoPanel>("VIPInfoPanel")
        .Property<float>("TransitionTime", &VIPInfoPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &VIPInfoPanel::_panelOnScreenPosition);
    registry.Register<FAQBookPanel>("FAQBookPanel")
        .Property<float>("TransitionTime", &FAQBookPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &FAQBookPanel::_panelOnScreenPosition);
    registry.Register<EffectsManager>("EffectsManager");
    registry.Register<QuantityTupleUI>("QuantityTupleUI");
    registry.Register<QuantityTupleEffect>("QuantityTupleEffect");
    registry.Register<StarRatingEffect>("StarRatingEffect");
    registry.Register<OverlayParticleManager>("OverlayParticleManager");
    registry.Register<RewardedVideoOverlay>("RewardedVideoOverlay");
    // PinnableText and PinnableTimer offer the same two keys, though one entry has its types
    // deduced and the other states them. Data for either can use FadeDuration and Offset in the
    // same way.
    registry.Register<PinnableText>("PinnableText")
        .Property("FadeDuration", &PinnableText::FadeDuration)
        .Property("Offset", &PinnableText::Offset);
    registry.Register<PinnableTimer>("PinnableTimer")
        .Property<float>("FadeDuration", &PinnableTimer::FadeDuration)
        .Property<Engine::Vec2>("Offset", &PinnableTimer::Offset);
    // Three ranges are given as pairs of keys: alpha, scale and ray scaling. The ends of a range
    // are written independently, so data that sets only MinScale is combined with whatever
    // MaxScale the class starts with, and the order of the two is not tested here.
    registry.Register<RayEffect>("RayEffect")
        .Property("RotateSpeed", &RayEffect::RotateSpeed)
        .Property("MinAlpha", &RayEffect::MinAlpha)
        .Property("MaxAlpha", &RayEffect::MaxAlpha)
        .Property("FadeDuration", &RayEffect::FadeDuration)
        .Property("TimeAtMaxAlpha", &RayEffect::TimeAtMaxAlpha)
        .Property("ScaleDuration", &RayEffect::ScaleDuration)
        .Property("MinScale", &RayEffect::MinScale)
        .Property("MaxScale", &RayEffect::MaxScale)
        .Property("MinRaysScaling", &RayEffect::MinRaysScaling)
        .Property("MaxRaysScaling", &RayEffect::MaxRaysScaling);
    registry.Register<UIButton>("UIButton");
    registry.Register<UIPanel>("UIPanel");
    registry.Register<UIScroller>("UIScroller");
    // HorizontalScrollerItemTemplate is a key like the scale and distance values beside it, so the
    // item template can be chosen per scroller in the data without touching this code.
    registry.Register<HorizontalItemScroller>("HorizontalItemScroller")
        .Property("HorizontalScrollerItemTemplate", &HorizontalItemScroller::HorizontalScrollerItemTemplate)
        .Property("gapScaleFactor", &HorizontalItemScroller::gapScaleFactor)
        .Property("buttonScaleFactor", &HorizontalItemScroller::buttonScaleFactor)
        .Property("minScale", &HorizontalItemScroller::minScale)
        .Property("maxDragDist", &HorizontalItemScroller::maxDragDist);
    registry.Register<DraggableArea>("DraggableArea");
    registry.Register<HandleScrollRect>("HandleScrollRect")
        .Property("FadesEnabled", &HandleScrollRect::FadesEnabled);
    registry.Register<HandleSlider>("HandleSlider");
    using Registry = Engine::ComponentRegistry;
    // All four keys go through setters, so the component gets a call and can react, where a member
    // pointer would only store the value. Content and Viewport arrive as strings and are passed on
    // as paths, not as object references; Horizontal and Vertical are read as booleans. The type
    // given to Read has to agree with what the data holds for that key.
    registry.Register<NestedScrollViewHandler>("NestedScrollViewHandler")
        .Property("Content",
                  [](NestedScrollViewHandler& view, const Registry::Value& value) {
                      view.SetContentPath(Registry::Read<std::string>(value));
                  })
        .Property("Viewport",
                  [](NestedScrollViewHandler& view, const Registry::Value& value) {
                      view.SetViewportPath(Registry::Read<std::string>(value));
                  })
        .Property("Horizontal",
                  [](NestedScrollViewHandler& view, const Registry::Value& value) {
                      view.SetHorizontal(Registry::Read<bool>(value));
                  })
        .Property("Vertical", [](NestedScrollViewHandler& view, const Registry::Value& value) {
            view.SetVertical(Registry::Read<bool>(value));
        });
    registry.Register<FAQExpandedPanel>("FAQExpandedPanel")
        .Property<float>("TransitionTime", &FAQExpandedPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &FAQExpandedPanel::_panelOnScreenPosition);
    registry.Register<ItemDescriptionPanel>("ItemDescriptionPanel")
        .Property<float>("TransitionTime", &ItemDescriptionPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &ItemDescriptionPanel::_panelOnScreenPosition);
    registry.Register<LevelUpStub>("LevelUpStub");
    registry.Register<DeliveryItemStub>("DeliveryItemStub");
    registry.Register<NextLevelRewards>("NextLevelRewards")
        .Property<Engine::Colour>("IconColour", &NextLevelRewards::IconColour);
    registry.Register<RewardProgress>("RewardProgress")
        .Property<float>("throbSpeed", &RewardProgress::throbSpeed)
        .Property<float>("fillSpeed", &RewardProgress::fillSpeed);
    // The six keys form three pairs, one value for the complete and one for the incomplete state
    // of border, container and reward. A new part that changes with the state needs a key on both
    // sides.
    registry.Register<TaskStub>("TaskStub")
        .Property("completeBorder", &TaskStub::completeBorder)
        .Property("completeContainer", &TaskStub::completeContainer)
        .Property("completeReward", &TaskStub::completeReward)
        .Property("incompleteBorder", &TaskStub::incompleteBorder)
        .Property("incompleteContainer", &TaskStub::incompleteContainer)
        .Property("incompleteReward", &TaskStub::incompleteReward);
    // Arranged like TaskStub, with one colour and one banner colour for five-star reviews and the
    // same for the others. The keys are in capitals and must be written so in the data.
    registry.Register<ReviewPanelElement>("ReviewPanelElement")
        .Property("NON_FIVE_STAR_COLOR", &ReviewPanelElement::NON_FIVE_STAR_COLOR)
        .Property("FIVE_STAR_COLOR", &ReviewPanelElement::FIVE_STAR_COLOR)
        .Property("NON_FIVE_STAR_BANNER_COLOR", &ReviewPanelElement::NON_FIVE_STAR_BANNER_COLOR)
        .Property("FIVE_STAR_BANNER_COLOR", &ReviewPanelElement::FIVE_STAR_BANNER_COLOR);
    registry.Register<FAQStub>("FAQStub");
    registry.Register<DeliveryStub>("DeliveryStub");
    registry.Register<DeliveryInformationPanel>("DeliveryInformationPanel")
        .Property<float>("TransitionTime", &DeliveryInformationPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &DeliveryInformationPanel::_panelOnScreenPosition);
    registry.Register<BackgroundImage>("BackgroundImage");
    registry.Register<CraftingStub>("CraftingStub");
    registry.Register<CraftingElement>("CraftingElement");
    // The key is singular, representedType, yet its value is a list of strings that goes to
    // SetRepresentedTypes; a section for a single type therefore still needs a list with one
    // element. Header, in turn, writes the member HeaderName, so the key and the member differ
    // there as well.
    registry.Register<InventorySection>("InventorySection")
        .Property("representedType",
                  [](InventorySection& section, const Registry::Value& value) {
                      section.SetRepresentedTypes(Registry::Read<std::vector<std::string>>(value));
                  })
        .Property("Header", &InventorySection::HeaderName);
    registry.Register<ItemRequirement>("ItemRequirement");
    registry.Register<CraftingInformationPanel>("CraftingInformationPanel")
        .Property<float>("TransitionTime", &CraftingInformationPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &CraftingInformationPanel::_panelOnScreenPosition);
    // The shop pieces from here to CashShopItemPanel are made by factories in Fill, except
    // PackItem, which has no slot there. Taking out its line because no factory mentions it would
    // remove the name for templates that contain it.
    registry.Register<VideoPanel>("VideoPanel");
    registry.Register<CashShopBanner>("CashShopBanner");
    registry.Register<SmallBundlePanel>("SmallBundlePanel");
    registry.Register<LargeBundlePanel>("LargeBundlePanel");
    registry.Register<PackItem>("PackItem");
    registry.Register<MidSizedShopItemGrid>("MidSizedShopItemGrid");
    registry.Register<MidSizedShopItem>("MidSizedShopItem");
    registry.Register<CashShopGridPanel>("CashShopGridPanel");
    registry.Register<CashShopItemPanel>("CashShopItemPanel");
    // DeliveryMenu and DeliveryMenuRefactor are separate classes with separate entries. Fill binds
    // the latter, so a change meant for the bound menu does not belong in this entry.
    registry.Register<DeliveryMenu>("DeliveryMenu")
        .Property("ItemPanelTemplate", &DeliveryMenu::ItemPanelTemplate);
    registry.Register<InventoryCraftingMenu>("InventoryCraftingMenu");
    registry.Register<ItemShopSubPanel>("ItemShopSubPanel");
    registry.Register<CraftingPanel>("CraftingPanel");
    registry.Register<EventItemStub>("EventItemStub");
    registry.Register<PurchaseSuccessfulPanel>("PurchaseSuccessfulPanel")
        .Property<float>("TransitionTime", &PurchaseSuccessfulPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &PurchaseSuccessfulPanel::_panelOnScreenPosition);
    registry.Register<PhotoGalleryPanel>("PhotoGalleryPanel")
        .Property<float>("TransitionTime", &PhotoGalleryPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &PhotoGalleryPanel::_panelOnScreenPosition);
    registry.Register<PhotoInspection>("PhotoInspection")
        .Property<float>("TransitionTime", &PhotoInspection::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &PhotoInspection::_panelOnScreenPosition);
    // BorderedPhoto and GalleryButton are registered under plain class names, while their
    // factories load paths ending in Template. The component name and the template path are
    // unrelated strings and need not agree.
    registry.Register<BorderedPhoto>("BorderedPhoto");
    registry.Register<GalleryButton>("GalleryButton");
}

} // namespace Quillmere
