#pragma once
// An advertising prop in the world: it holds its campaign's record and leaves the world once the
// campaign's time on the game clock has run out.

#include <string>

#include "core/data/WorldObjectInstances.h"
#include "engine/di/PlaceholderFactory.h"
#include "world/entities/BaseEntity.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class AdEntity : public BaseEntity {
public:
    class Factory : public Engine::PlaceholderFactory<AdEntity> {
    public:
        AdEntity* Create(Engine::Transform& parent, const AdvertisingInstance& adInstance);
    };

    // Parents the prop under `parent`, keeping its world position, and keeps the record.
    void Construct(Engine::Transform& parent, const AdvertisingInstance& adInstance);

    std::string InstanceID() const override { return _adInstance.InstanceID; }
    std::string DataID() const override { return _adInstance.DataID; }
    const AdvertisingInstance& Instance() const { return _adInstance; }

    // Destroys the prop once the game clock has reached the record's start plus its duration.
    void Update() override;

private:
    AdvertisingInstance _adInstance;
};

} // namespace Quillmere
