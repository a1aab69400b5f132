#pragma once
// Orders the scene objects of some items among their siblings by the items' sort keys: positions 0, 1,
// 2, ... in ascending key order, equal keys keeping their input order.

#include <cstddef>
#include <vector>

#include "shared/extensions/ISortableSceneObject.h"

namespace Tarnwick {

template <class T> class SceneObjectSorter {
public:
    // `items` are pointers to T, which implements ISortableSceneObject.
    static void Sort(const std::vector<T*>& items) {
        std::vector<T*> remaining = items;
        int position = 0;
        while (!remaining.empty()) {
            std::size_t smallest = 0;
            for (std::size_t i = 1; i < remaining.size(); ++i) {
                if (Key(remaining[i]) < Key(remaining[smallest]))
                    smallest = i; // strictly: earliest wins ties
            }
            Sortable(remaining[smallest]).SortTransform().GetSceneObject().SetSiblingIndex(position++);
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(smallest));
        }
    }

private:
    static const ISortableSceneObject& Sortable(T* item) { return *item; }
    static int Key(T* item) { return Sortable(item).SortOrder(); }
};

} // namespace Tarnwick
