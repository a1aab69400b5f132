#pragma once
// An amenity (bath, feeder, ...) in an amenity slot: guests visit it; a tap opens the bird selection while
// a guest visits, else the slot's amenity menu.

#include "world/entities/FurnitureEntity.h"

namespace Quillmere {

class AmenityEntity : public FurnitureEntity {
public:
    class Factory : public Engine::PlaceholderFactory<AmenityEntity> {
    public:
        AmenityEntity* Create(const std::string& furnitureID, TreeSlotEntity& slot);
        AmenityEntity* Deserialise(std::shared_ptr<FurnitureInstance> instance, TreeSlotEntity& slot);
    };

    Engine::Event<AmenityEntity&> OnCleaned;

    bool Interact() override;
};

} // namespace Quillmere
