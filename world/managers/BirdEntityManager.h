// Least form: no guests yet, so no cooldowns for the notifications; the birds themselves come later,
// completing it in place.
#pragma once
// The registry of the guest birds in the world.

#include <cstdint>
#include <vector>

#include "core/ports/IGuestCooldowns.h"

namespace Quillmere {

class BirdEntityManager : public IGuestCooldowns {
public:
    std::vector<std::int64_t> GetGuestCooldownsRemaining() const override { return {}; }
};

} // namespace Quillmere
