#include "interaction/InteractionBindings.h"

#include "core/composition/CompositionRoot.h"
#include "interaction/ar/ARControllerDesktop.h"

namespace Quillmere {

void InteractionBindings::Fill(CompositionRoot& root) {
    root.Desktop().Slots().Fill(DesktopInstaller::Slot::IARController, [](Engine::Container& c) {
        auto binding = c.BindSingle<ARControllerDesktop>();
        c.BindAlias<IARController, ARControllerDesktop>();
        return binding;
    });
}

void InteractionBindings::RegisterComponents(Engine::ComponentRegistry&) {}

} // namespace Quillmere
