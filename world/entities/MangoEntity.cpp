/*
 * Fills in the profile that makes the shared host code behave as Mango, including which quip
 * manager events it answers.
 */
#include "world/entities/MangoEntity.h"

#include "ui/framework/QuipManager.h"

namespace Quillmere {

// Values are matched to the fields by position, so two swapped strings or events would still
// compile. The accessory span points into a static array, which keeps it valid.
const HostBirdEntity::Profile MangoEntity::MANGO_PROFILE{MANGO_ID,
                                                         MANGO_IMAGE_PATH,
                                                         MANGO_DEFAULT_ACCESSORIES,
                                                         PersonalityType::Mango,
                                                         MANGO_TALK_SOUND,
                                                         &QuipManager::ReviewBookPanelMango,
                                                         &QuipManager::GalleryShowingMango,
                                                         &QuipManager::FAQBookPanelMango};

} // namespace Quillmere
