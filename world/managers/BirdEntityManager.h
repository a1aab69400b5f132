#pragma once
// The registry of the guest birds in the world. A least form for the start-up: no guests yet, so no
// cooldowns for the notifications; the birds themselves arrive with the world's bird code.

#include <cstdint>
#include <vector>

#include "core/ports/IGuestCooldowns.h"

namespace Quillmere {

class BirdEntityManager : public IGuestCooldowns {
public:
    std::vector<std::int64_t> GetGuestCooldownsRemaining() const override { return {}; }
};

} // namespace Quillmere
