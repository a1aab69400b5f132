#pragma once
// Port: implemented by BirdEntityManager (world/managers); test double: Guests (NotificationsTest).
// The remaining cooldowns of the guests now in the world, as the bird registry lists them.

#include <cstdint>
#include <vector>

namespace Quillmere {

class IGuestCooldowns {
public:
    virtual ~IGuestCooldowns() = default;
    // Whole seconds per guest, in registration order; 0 or less for a guest not on a cooldown.
    virtual std::vector<std::int64_t> GetGuestCooldownsRemaining() const = 0;
};

} // namespace Quillmere
