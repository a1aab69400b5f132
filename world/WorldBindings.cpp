#include "world/WorldBindings.h"

#include "core/composition/CompositionRoot.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

using Engine::Container;

void WorldBindings::Fill(CompositionRoot& root) {
    using Global = GlobalInstaller::Slot;
    auto& global = root.Global().Slots();
    global.Fill(Global::WorldManager, [](Container& c) {
        auto binding = c.BindSingle<WorldManager>();
        c.BindAlias<IWorldRecordHolder, WorldManager>();
        c.BindAlias<ICheatedTimeHolder, WorldManager>();
        return binding;
    });
    global.Fill(Global::IWorldManager, [](Container& c) {
        return c.BindAlias<Tarnwick::IWorldManager<QuillmerePublicData>, WorldManager>();
    });

    using Main = MainInstaller::Slot;
    auto& main = root.Main().Slots();
    main.Fill(Main::BirdEntityManager, [](Container& c) {
        auto binding = c.BindSingle<BirdEntityManager>();
        c.BindAlias<IGuestCooldowns, BirdEntityManager>();
        return binding;
    });
    main.Fill(Main::GameTreeManager, [](Container& c) { return c.BindSingle<GameTreeManager>(); });
}

void WorldBindings::RegisterComponents(Engine::ComponentRegistry&) {}

} // namespace Quillmere
