#pragma once
// What the rewarded-video player asks of the accounts code: the current record's own user id.

#include <optional>
#include <string>

namespace Tarnwick {

class IPlayerAccountManager {
public:
    virtual ~IPlayerAccountManager() = default;
    // Nothing when no account record is current.
    virtual std::optional<std::string> UserID() const = 0;
};

} // namespace Tarnwick
