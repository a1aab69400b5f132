/*
 * Fills the one profile that tells the shared host code who this bird is: its id, picture,
 * accessories, personality, voice and three QuipManager members handed over as pointers.
 */
#include "world/entities/PepperEntity.h"

#include "ui/framework/QuipManager.h"

namespace Quillmere {

// The values are matched by position, so their order must follow the fields of
// HostBirdEntity::Profile.
const HostBirdEntity::Profile PepperEntity::PEPPER_PROFILE{PEPPER_ID,
                                                           PEPPER_IMAGE_PATH,
                                                           PEPPER_DEFAULT_ACCESSORIES,
                                                           PersonalityType::Pepper,
                                                           PEPPER_TALK_SOUND,
                                                           &QuipManager::ReviewBookPanelPepper,
                                                           &QuipManager::GalleryShowingPepper,
                                                           &QuipManager::FAQBookPanelPepper};

} // namespace Quillmere
