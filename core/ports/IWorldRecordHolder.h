#pragma once
// Port: implemented by WorldManager (world/managers); test double: TestWorldHolder
// (tests/core/services/ServiceFixtures.h).
// What the game core needs of the world record holder: the saved world held for the running game.
// The world holder implements it.

#include "core/data/WorldInstance.h"

namespace Quillmere {

class IWorldRecordHolder {
public:
    virtual ~IWorldRecordHolder() = default;

    virtual Quillmere::WorldInstance& GetWorldInstance() = 0;
    virtual const Quillmere::WorldInstance& GetWorldInstance() const = 0;
};

} // namespace Quillmere
