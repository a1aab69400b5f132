/*
 * Fixes ObservableObject to float and adds only a default constructor and an explicit one taking
 * the starting value.
 */
#pragma once
// An observable single-precision number.

#include "shared/lists/ObservableObject.h"

namespace Tarnwick::Lists {

class ObservableFloat : public ObservableObject<float> {
public:
    ObservableFloat() = default;
    explicit ObservableFloat(float startingValue) : ObservableObject(startingValue) {}
};

} // namespace Tarnwick::Lists
