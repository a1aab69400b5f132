#pragma once
// One section of the crafting menu's inventory view: the item groups it shows, its heading and the
// parent of its cells, which is the section object itself. Template settings only.

#include <string>
#include <vector>

#include "core/data/DataEnums.h"
#include "engine/scene/Component.h"

namespace Engine {
class SceneObject;
}

namespace Quillmere {

class InventorySection : public Engine::Component {
public:
    std::vector<InventoryGroupingType> representedType;
    // The name of the heading object beside the section (under the same parent), so that a hidden
    // heading takes no room in the list.
    std::string HeaderName;

    // By their names ("Crafting", "Food", "Seed", "Amenity", "Nest", "Currency", "Accessory");
    // std::invalid_argument names an unknown one.
    void SetRepresentedTypes(const std::vector<std::string>& names);

    // Null when the template lacks the heading.
    Engine::SceneObject* Header() const;
    Engine::SceneObject& SpawnIn() const { return GetSceneObject(); }
};

} // namespace Quillmere
