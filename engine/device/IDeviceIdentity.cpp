/*
 * Shortens an identifier for logging.
 */
#include "engine/device/IDeviceIdentity.h"

namespace Engine {

std::string IDeviceIdentity::Masked(std::string_view identifier) {
    if (identifier.empty()) return "(none)";
    // Eight characters or fewer show none, as four would reveal at least half: "12345678" gives
    // only the ellipsis and "(8)".
    const std::size_t shown = identifier.size() > 8 ? 4 : 0;
    return std::string(identifier.substr(0, shown)) + "\xE2\x80\xA6(" + std::to_string(identifier.size()) +
           ")";
}

} // namespace Engine
