/*
 * Translates group names into the enum values a section stands for, and finds the section's
 * heading among its siblings.
 */
#include "ui/menus/InventorySection.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "engine/scene/SceneObject.h"

namespace Quillmere {
namespace {

// The array size has to match the rows: with fewer rows the rest would hold null names, which the
// string comparison cannot take.
constexpr std::array<std::pair<const char*, InventoryGroupingType>, 7> kGroups = {{
    {"Crafting", InventoryGroupingType::Crafting},
    {"Food", InventoryGroupingType::Food},
    {"Seed", InventoryGroupingType::Seed},
    {"Amenity", InventoryGroupingType::Amenity},
    {"Nest", InventoryGroupingType::Nest},
    {"Currency", InventoryGroupingType::Currency},
    {"Accessory", InventoryGroupingType::Accessory},
}};

} // namespace

// Replaces the earlier list. Names must match exactly, case included, and duplicates are kept;
// when one is unknown, the groups before it stay in the list.
void InventorySection::SetRepresentedTypes(const std::vector<std::string>& names) {
    representedType.clear();
    for (const std::string& name : names) {
        auto found = std::find_if(kGroups.begin(), kGroups.end(),
                                  [&](const auto& group) { return name == group.first; });
        if (found == kGroups.end()) throw std::invalid_argument("unknown inventory group \"" + name + "\"");
        representedType.push_back(found->second);
    }
}

// Looked up at each call, so a renamed or replaced heading is picked up.
Engine::SceneObject* InventorySection::Header() const {
    Engine::SceneObject* parent = GetSceneObject().GetParent();
    return parent && !HeaderName.empty() ? parent->FindChild(HeaderName) : nullptr;
}

} // namespace Quillmere
