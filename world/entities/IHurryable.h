#pragma once
// A wait the player can pay to cut short.

#include "core/data/QuantityTuple.h"

namespace Quillmere {

class IHurryable {
public:
    virtual ~IHurryable() = default;
    virtual QuantityTuple HurryCost() const = 0;
    virtual bool CanBeHurried() const = 0;
    virtual void Hurry() = 0;
};

} // namespace Quillmere
