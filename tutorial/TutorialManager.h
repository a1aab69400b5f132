// Least form: the completion event, never raised yet; the tutorial's steps come later, completing it in
// place.
#pragma once
// The tutorial's steps and their completion.

#include "core/data/TutorialData.h"
#include "engine/base/Event.h"

namespace Quillmere {

class TutorialManager {
public:
    // Raised with each tutorial step the player completes.
    Engine::Event<const TutorialData&> OnTutorialComplete;
};

} // namespace Quillmere
