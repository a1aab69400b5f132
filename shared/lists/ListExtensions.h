#pragma once
// List conversions of the collection library (the list helpers proper are Tarnwick::Extensions).

#include <memory>
#include <vector>

#include "shared/lists/CastedList.h"

namespace Tarnwick::Lists {

class ListExtensions {
public:
    template <class TTarget, class TSource>
    static CastedList<TTarget, TSource> CastList(std::vector<std::shared_ptr<TSource>>& list) {
        return CastedList<TTarget, TSource>(list);
    }
};

} // namespace Tarnwick::Lists
