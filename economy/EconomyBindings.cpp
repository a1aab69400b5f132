#include "economy/EconomyBindings.h"

#include "core/composition/CompositionRoot.h"
#include "core/data/DataManager.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "ui/hud/CurrencyUI.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

using Engine::Container;

void EconomyBindings::Fill(CompositionRoot& root) {
    using Main = MainInstaller::Slot;
    auto& main = root.Main().Slots();
    main.Fill(Main::PlayerManager, [](Container& c) {
        auto binding = c.BindSingle<PlayerManager>();
        c.BindAlias<IItemReceiver, PlayerManager>();
        return binding;
    });
    main.Fill(Main::ItemPoolManager, [](Container& c) { return c.BindSingle<ItemPoolManager>(); });
}

void EconomyBindings::RegisterComponents(Engine::ComponentRegistry&) {}

} // namespace Quillmere
