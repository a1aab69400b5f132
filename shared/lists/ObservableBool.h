/*
 * Fixes ObservableObject to bool and adds only a default and an explicit starting-value
 * constructor.
 */
#pragma once
// An observable flag.

#include "shared/lists/ObservableObject.h"

namespace Tarnwick::Lists {

class ObservableBool : public ObservableObject<bool> {
public:
    ObservableBool() = default;
    explicit ObservableBool(bool startingValue) : ObservableObject(startingValue) {}
};

} // namespace Tarnwick::Lists
