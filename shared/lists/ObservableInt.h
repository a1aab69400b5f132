#pragma once
// An observable 32-bit integer.

#include "shared/lists/ObservableObject.h"

namespace Tarnwick::Lists {

class ObservableInt : public ObservableObject<int> {
public:
    ObservableInt() = default;
    explicit ObservableInt(int startingValue) : ObservableObject(startingValue) {}
};

} // namespace Tarnwick::Lists
