// The host customisation actions of the radial menus.

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "interaction/panels/CustomisationPanel.h"
#include "interaction/radial/RadialMenuManager.h"
#include "world/entities/MangoEntity.h"
#include "world/entities/PepperEntity.h"
#include "world/entities/TreeSlotEntity.h"

namespace Quillmere {

// Passes on the host's accessorisor, or null when the slot has no such host;
// `OpenCustomisationPanel` deals with both.
void RadialMenuManager::HandleOnCustomisePepper(TreeSlotEntity& slot) {
    PepperEntity* host = slot.GetSceneObject().GetComponentInChildren<PepperEntity>(true);
    OpenCustomisationPanel(slot, host ? host->GetAccessorisor() : nullptr, "Pepper");
}

void RadialMenuManager::HandleOnCustomiseMango(TreeSlotEntity& slot) {
    MangoEntity* host = slot.GetSceneObject().GetComponentInChildren<MangoEntity>(true);
    OpenCustomisationPanel(slot, host ? host->GetAccessorisor() : nullptr, "Mango");
}

void RadialMenuManager::OpenCustomisationPanel(const TreeSlotEntity& slot, Accessorisor* wearer,
                                               const char* hostName) {
    // Null means either no host under the slot or a host without an accessorisor. Returning here
    // leaves the radial menus visible, since no panel opens whose hiding would bring them back.
    if (!wearer) {
        Engine::Log::Warning(std::string("No ") + hostName + " to dress under " +
                             slot.GetSceneObject().GetName() + ": the customisation panel stays closed");
        return;
    }
    // The wearer is set before the panel shows, so it opens already aimed at this host. The menus
    // are hidden last, once the panel is up.
    _customisationPanel->Target(wearer);
    _customisationPanel->Show(true);
    _customisationPanel->SetActiveMenu(0);
    HideMenus();
}

} // namespace Quillmere
