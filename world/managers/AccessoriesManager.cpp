/*
 * Finds an accessory template by its root object's name with a linear search that both public
 * lookups share.
 */
#include "world/managers/AccessoriesManager.h"

#include "engine/scene/TemplateLoader.h"

namespace Quillmere {

void AccessoriesManager::Initialise(Engine::Inject<AccessoryTemplates, "AccessoryTemplates"> templates) {
    _templates = templates.Get();
}

// The result points into _templates.names, so it holds only while that list is unchanged. A
// missing loader gives null, which lets GetAccessory use the loader without testing it.
const std::string* AccessoriesManager::FindTemplate(std::string_view accessoryID) const {
    if (!_templates.loader) return nullptr;
    for (const std::string& name : _templates.names) {
        const Engine::ObjectTemplate* found = _templates.loader->GetTemplate(name);
        if (found && found->GetName() == accessoryID) return &name;
    }
    return nullptr;
}

bool AccessoriesManager::AccessoryExists(std::string_view accessoryID) const {
    return FindTemplate(accessoryID) != nullptr;
}

Engine::SceneObject* AccessoriesManager::GetAccessory(std::string_view accessoryID) const {
    const std::string* name = FindTemplate(accessoryID);
    return name ? _templates.loader->Instantiate(*name) : nullptr;
}

} // namespace Quillmere
