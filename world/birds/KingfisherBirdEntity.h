#pragma once
// A short-tailed kingfisher: its own rigged model and template; the stay is the guest's.

#include "world/birds/BirdEntity.h"

namespace Quillmere {

class KingfisherBirdEntity : public BirdEntity {
public:
    using Factory = SpeciesFactory<KingfisherBirdEntity>;
};

} // namespace Quillmere
