/*
 * Supplies the constants and the profile for one host, leaving all behaviour to the base class.
 */
#pragma once
// Mango, the reception's elder host.

#include <array>

#include "world/entities/HostBirdEntity.h"

namespace Quillmere {

class MangoEntity : public HostBirdEntity {
public:
    static constexpr const char* MANGO_ID = "Mango";
    static constexpr const char* MANGO_IMAGE_PATH = "grandma-2-icon";
    static constexpr std::array<const char*, 2> MANGO_DEFAULT_ACCESSORIES{"_X015", "_X016"};
    static constexpr const char* MANGO_TALK_SOUND = "SFX/Mango_Talk";

    // The base keeps a reference, not a copy, so the profile has to be a static object.
    MangoEntity() : HostBirdEntity(MANGO_PROFILE) {}

private:
    static const Profile MANGO_PROFILE;
};

} // namespace Quillmere
