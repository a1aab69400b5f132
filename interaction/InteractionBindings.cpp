#include "interaction/InteractionBindings.h"

#include "core/startup/CompositionRoot.h"
#include "interaction/ar/ARControllerDesktop.h"

namespace Quillmere {

void InteractionBindings::Fill(CompositionRoot& root) {
    root.Desktop().Slots().Fill(DesktopInstaller::Slot::IARController, [](Engine::Container& c) {
        c.BindSingle<ARControllerDesktop>();
        c.BindAlias<IARController, ARControllerDesktop>();
    });
}

} // namespace Quillmere
