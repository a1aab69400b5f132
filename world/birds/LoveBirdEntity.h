#pragma once
// A love bird, also the species of any model the game does not know: its own rigged model and template; the
// stay is the guest's.

#include "world/birds/BirdEntity.h"

namespace Quillmere {

class LoveBirdEntity : public BirdEntity {
public:
    using Factory = SpeciesFactory<LoveBirdEntity>;
};

} // namespace Quillmere
