#include "world/WorldBindings.h"

#include "core/startup/CompositionRoot.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void WorldBindings::Fill(CompositionRoot& root) {
    using Global = GlobalInstaller::Slot;
    auto& global = root.Global().Slots();
    global.Fill(Global::WorldManager, [](Engine::Container& c) {
        c.BindSingle<WorldManager>();
        c.BindAlias<IWorldRecordHolder, WorldManager>();
        c.BindAlias<ICheatedTimeHolder, WorldManager>();
    });
    global.Fill(Global::IWorldManager, [](Engine::Container& c) {
        c.BindAlias<Tarnwick::IWorldManager<QuillmerePublicData>, WorldManager>();
    });

    using Main = MainInstaller::Slot;
    auto& main = root.Main().Slots();
    main.Fill(Main::BirdEntityManager, [](Engine::Container& c) {
        c.BindSingle<BirdEntityManager>().Eager();
        c.BindAlias<IGuestCooldowns, BirdEntityManager>();
    });
    main.Fill(Main::GameTreeManager, [](Engine::Container& c) { c.BindSingle<GameTreeManager>().Eager(); });
}

} // namespace Quillmere
