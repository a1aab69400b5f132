#pragma once
// Something whose scene object SceneObjectSorter orders among its siblings by a sort key.

#include "engine/scene/Transform.h"

namespace Tarnwick {

class ISortableSceneObject {
public:
    virtual ~ISortableSceneObject() = default;
    virtual int SortOrder() const = 0;
    // The transform whose position among its parent's children the sorter sets.
    virtual Engine::Transform& SortTransform() const = 0;
};

} // namespace Tarnwick
