/*
 * Wires the economy classes into the game in two separate steps. Fill gives the main installer's
 * slots small functions; each receives the container and declares a binding there, so how a class
 * is created and shared is decided in this one place. RegisterComponents gives the component
 * registry the names that belong to the scene component types.
 */
#include "economy/EconomyBindings.h"

#include "core/composition/CompositionRoot.h"
#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/startup/ErrorPopupManager.h"
#include "core/startup/IWorldPersistence.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/deliveries/DeliveryButton.h"
#include "economy/deliveries/DeliveryEffect.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "economy/prestige/PrestigeManager.h"
#include "economy/shop/CashShopGridItem.h"
#include "economy/shop/ShopManager.h"
#include "economy/tasks/TaskManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/IAPManager.h"
#include "platform/IPlatformServer.h"
#include "platform/VideoPlayer.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/EventSpawnManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

using Engine::Container;

void EconomyBindings::Fill(CompositionRoot& root) {
    using Main = MainInstaller::Slot;
    auto& main = root.Main().Slots();
    // The alias lets code that asks for IItemReceiver reach PlayerManager through its existing
    // binding. The slot gets back the class's own binding, not the alias.
    main.Fill(Main::PlayerManager, [](Container& c) {
        auto binding = c.BindSingle<PlayerManager>();
        c.BindAlias<IItemReceiver, PlayerManager>();
        return binding;
    });
    main.Fill(Main::ItemPoolManager, [](Container& c) { return c.BindSingle<ItemPoolManager>(); });
    main.Fill(Main::PrestigeManager, [](Container& c) { return c.BindSingle<PrestigeManager>(); });
    main.Fill(Main::ShopManager, [](Container& c) { return c.BindSingle<ShopManager>(); });
    main.Fill(Main::DeliveryManager, [](Container& c) { return c.BindSingle<Managers::DeliveryManager>(); });
    // Ticking has its own slot for the type bound just above, and this function returns no
    // binding.
    main.Fill(Main::TickDeliveryManager, [](Container& c) { c.BindTickable<Managers::DeliveryManager>(); });
    main.Fill(Main::AdvertisingManager,
              [](Container& c) { return c.BindSingle<Managers::AdvertisingManager>(); });
    // Bound from the scene rather than with BindSingle, because the effect is a component attached
    // to a scene object.
    main.Fill(Main::DeliveryEffect, [](Container& c) { return c.BindSceneInstance<DeliveryEffect>(); });
    main.Fill(Main::CraftingManager, [](Container& c) { return c.BindSingle<CraftingManager>(); });
    main.Fill(Main::TaskManager, [](Container& c) { return c.BindSingle<TaskManager>(); });
    // The factory and the object name use the same text that RegisterComponents gives for this
    // class.
    main.Fill(Main::CashShopGridItemFactory, [](Container& c) {
        return c.BindFactory<CashShopGridItem::Factory>("CashShopGridItem")
            .WithObjectName("CashShopGridItem");
    });
}

// DeliveryButton is registered here but has no slot in Fill: it receives managers through its own
// Initialise and is not bound for others to request.
void EconomyBindings::RegisterComponents(Engine::ComponentRegistry& registry) {
    registry.Register<CashShopGridItem>("CashShopGridItem");
    registry.Register<DeliveryEffect>("DeliveryEffect");
    registry.Register<DeliveryButton>("DeliveryButton");
}

} // namespace Quillmere
