/*
 * Looks up registered entries by type name and injectors by type. The answers point into the
 * registry's own maps, so they stay usable as further names are added, but registering the same
 * name again overwrites the entry in place.
 */
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

const ComponentRegistry::Entry<Component>* ComponentRegistry::FindComponent(std::string_view typeName) const {
    auto found = _components.find(std::string(typeName));
    return found == _components.end() ? nullptr : &found->second;
}

const ComponentRegistry::Entry<Transform>* ComponentRegistry::FindTransform(std::string_view typeName) const {
    auto found = _transforms.find(std::string(typeName));
    return found == _transforms.end() ? nullptr : &found->second;
}

const ComponentRegistry::Injector* ComponentRegistry::FindInjector(std::type_index type) const {
    auto found = _injectors.find(type);
    return found == _injectors.end() ? nullptr : &found->second;
}

} // namespace Engine
