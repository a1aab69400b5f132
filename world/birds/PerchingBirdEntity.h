#pragma once
// A perching bird: its own rigged model and template; the stay is the guest's.

#include "world/birds/BirdEntity.h"

namespace Quillmere {

class PerchingBirdEntity : public BirdEntity {
public:
    using Factory = SpeciesFactory<PerchingBirdEntity>;
};

} // namespace Quillmere
