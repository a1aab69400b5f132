#pragma once
// Port: implemented by the player manager (world, not built yet); test double: Inventory
// (MailManagerTest).
// What the game core needs of the player's inventory: taking in an item. The player manager
// implements it.

#include "core/data/QuantityTuple.h"

namespace Quillmere {

class IItemReceiver {
public:
    virtual ~IItemReceiver() = default;
    virtual void AddItem(const QuantityTuple& item) = 0;
};

} // namespace Quillmere
