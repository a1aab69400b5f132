#pragma once
// Fills the container of "MainScene": the scene's components, the game's managers, the per-frame
// tick list and a factory for every spawnable object, in the order below. The order is the order of
// eager creation, and so the order in which equal start priorities register.

#include "core/startup/BindingSlots.h"

namespace Quillmere {

class MainInstaller {
public:
    enum class Slot {
        // Scene instances (single).
        ProgressTimerManager,
        NonARCameraManager,
        GameManager,
        EffectsManager,
        PhotoCameraMenu,
        UIManager,
        AudioManager,
        BirdRenderTextureManager,
        PopUpManager,
        GameHelperManager,
        SkipPanel,
        ReservationMenuRefactor,
        TaskMenu,
        AdvertisingMenuRefactor,
        XPBar,      // eager
        CurrencyUI, // eager
        PrestigeUI, // eager
        DeliveryMenuRefactor,
        MinigameIndicator,           // eager
        CleaningMinigame,            // eager
        MiniReservationParent,       // the reservation bubbles' parent area, id "MiniReservationParent"
        BirdPlacementPanel,          // eager
        TutorialSoftGuidanceManager, // eager
        CurrencyHUD,                 // eager
        MainMenuButtonsHUD,          // eager
        SettingsMenu,
        CraftingMenuRefactor,
        MiniReservationsDisplay,
        AttentionMarkerManager,
        DeliveryEffect,
        ChatWindow,
        ReviewBookPanel,
        FAQBookPanel,
        FAQExpandedPanel,           // eager
        ARSelectionGuidanceManager, // eager
        IAPManager,
        Guestbook,
        VIPInfoPanel,
        PhotoGalleryPanel,
        CraftingInformationPanel,
        MarketingInformationPanel,
        DeliveryInformationPanel,
        PhotoInspection,
        CashShopMenu,
        TutorialBanner,
        PurchaseSuccessfulPanel,
        CleaningConfirmationPanel,
        NewSpeciesButton,
        OverlayParticleManager,
        ScanningCanvas,
        ErrorHandlerManager,
        ItemDescriptionPanel,
        TutorialCompletePanel, // eager
        CustomisationPanel,
        HelpshiftManager,
        ARModeButton,
        ARSession, // the device AR tracking's session component
        // Managers (new, single).
        TutorialInstructionManager,
        ObjectCreationManager, // eager
        LocalSaveManager,      // eager
        BirdEntityManager,     // eager
        GameTreeManager,       // eager
        PhotoSaveManager,      // eager
        PlayerManager,         // eager
        FontManager,           // eager
        NotificationsManager,
        AdvertisingManager,
        RadialMenuManager,
        ReservationManager, // eager
        TreeSlotManager,
        ItemPoolManager,
        PrioritizedStartManager,
        PrestigeManager,
        BirdReviewManager,
        FurnitureEntityManager,
        DeliveryManager,
        PlantEntityManager,
        TutorialManager, // eager
        MinigameManager, // eager
        CraftingManager,
        MainMenu,
        SoftGuidanceManager,           // eager
        TutorialForcedGuidanceManager, // eager
        ParticleEffectManager,
        QuipManager,
        ShopManager, // eager
        VideoPlayer, // eager
        LogHandlerManager,
        EventSpawnManager,
        VideoAdManager, // eager
        TaskManager,    // eager
        EventsManager,  // eager
        ARManager,      // eager
        // The per-frame tick list, each an alias of the manager above.
        TickEventSpawnManager,
        TickDeliveryManager,
        TickReservationManager,
        TickMinigameManager,
        // Factories: the product's Factory from its template (object names in the notes).
        GameTreeEntityFactory,               // "Tree"
        LoveBirdEntityFactory,               // "LoveBird"
        PerchingBirdEntityFactory,           // "PerchingBird"
        KingfisherBirdEntityFactory,         // "KingfisherBird"
        KingfisherLongTailBirdEntityFactory, // "KingfisherLongTailBird"
        AdEntityFactory,                     // "AdvertisingEntity"
        FurnitureEntityFactory,              // "FurnitureEntity"
        RoutineEntityFactory,                // under the group object "RoutineEntities"
        PlantEntityFactory,                  // "PlantEntity"
        QuantityTupleEffectFactory,          // "ItemEffect"
        AmenityEntityFactory,                // "AmenityEntity"
        RadialButtonFactory,
        ShelfButtonFactory,
        RadialMenuFactory, // "RadialMenu"
        UIButtonFactory,
        ReservationMiniDisplayPanelFactory, // "MiniReservationPanel"
        SoftGuidanceArrowFactory,           // "GuidanceArrow"
        QuantityTupleUIFactory,             // "QuantityTuple"
        GalleryButtonFactory,               // "GalleryButton"
        AttentionMarkerFactory,             // "AttentionMarker"
        PinnableTextFactory,                // "Timer"
        PinnableTimerFactory,               // "ImageTimer"
        RevealableTextFactory,              // "SpeechBubble"
        NarratedMessageFactory,             // "Message"
        ReviewPanelElementFactory,          // "ReviewPanel"
        FAQStubFactory,                     // "FAQStub"
        StarRatingEffectFactory,
        CashShopItemPanelFactory, // "CashShopItemPanel"
        ItemShopSubPanelFactory,
        BirdRegionPanelFactory,
        VIBPanelFactory,
        BorderedPhotoFactory,
        CraftingStubFactory,
        MarketingStubFactory,
        TaskStubFactory,
        ReservationStubFactory,
        DeliveryStubFactory,
        CraftingElementFactory,
        GenericPopupFactory,
        LevelUpStubFactory,      // "LevelUpStub"
        DeliveryItemStubFactory, // "DeliveryItemStub"
        AccessoryStubFactory,    // "Accessory"
        CashShopBannerFactory,
        CashShopGridPanelFactory,
        CashShopGridItemFactory,
        LargeBundlePanelFactory,
        SmallBundlePanelFactory,
        MidSizedShopItemGridFactory,
        MidSizedShopItemFactory,
        VideoPanelFactory,
        BasicOverlayParticleFactory, // "Particle"
        PhotoCameraBehaviourFactory, // "Photo Camera"
    };

    MainInstaller();

    BindingSlots<Slot>& Slots() { return _slots; }
    void InstallBindings(Engine::Container& container) const { _slots.InstallAll(container); }

private:
    BindingSlots<Slot> _slots;
};

} // namespace Quillmere
