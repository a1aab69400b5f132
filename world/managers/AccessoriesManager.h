#pragma once
// The project-wide catalogue of accessory templates: a template's root object name is its accessory
// id, and each lookup builds a new object from it.

#include <string>
#include <string_view>

#include "engine/di/Inject.h"
#include "world/managers/AccessoryTemplates.h"

namespace Engine {
class SceneObject;
}

namespace Quillmere {

class AccessoriesManager {
public:
    void Initialise(Engine::Inject<AccessoryTemplates, "AccessoryTemplates"> templates);

    bool AccessoryExists(std::string_view accessoryID) const;
    // A new, unparented object of the first template named `accessoryID`; null when none is.
    Engine::SceneObject* GetAccessory(std::string_view accessoryID) const;

private:
    const std::string* FindTemplate(std::string_view accessoryID) const;

    AccessoryTemplates _templates;
};

} // namespace Quillmere
