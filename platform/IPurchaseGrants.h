#pragma once
// What the purchase bridge needs of the game's save so that a paid transaction is granted exactly once
// across stops: the ids of the transactions granted, kept with the world, and a save that reports when
// it has landed. The bridge closes a transaction only after that, so a stop at any moment either
// leaves the transaction open and ungranted in the stored world (granted at the next delivery) or open
// and held (closed at the next delivery, not granted again).

#include <functional>
#include <string>

namespace Tarnwick {

class IPurchaseGrants {
public:
    virtual ~IPurchaseGrants() = default;

    virtual bool IsGranted(const std::string& transactionId) = 0;
    virtual void RecordGranted(const std::string& transactionId) = 0;
    // Saves the world; `onSaved` runs once the save holding the grants has landed, never when it fails.
    virtual void SaveGrants(std::function<void()> onSaved) = 0;
};

} // namespace Tarnwick
