#pragma once
// A long-tailed kingfisher: its own rigged model and template; the stay is the guest's.

#include "world/birds/BirdEntity.h"

namespace Quillmere {

class KingfisherLongTailBirdEntity : public BirdEntity {
public:
    using Factory = SpeciesFactory<KingfisherLongTailBirdEntity>;
};

} // namespace Quillmere
