/*
 * Adds no behaviour to HostBirdEntity: the constructor hands the base one static profile, which is
 * built from the constants here and shared by all instances.
 */
#pragma once
// Pepper, the reception's second host.

#include <array>

#include "world/entities/HostBirdEntity.h"

namespace Quillmere {

class PepperEntity : public HostBirdEntity {
public:
    static constexpr const char* PEPPER_ID = "Pepper";
    static constexpr const char* PEPPER_IMAGE_PATH = "MrsPepperIcon";
    static constexpr std::array<const char*, 1> PEPPER_DEFAULT_ACCESSORIES{"_X017"};
    static constexpr const char* PEPPER_TALK_SOUND = "SFX/Pepper_Talk";

    PepperEntity() : HostBirdEntity(PEPPER_PROFILE) {}

private:
    static const Profile PEPPER_PROFILE;
};

} // namespace Quillmere
