// Least form: the switch the popups flip while they cover the screen, doing nothing yet, and what the
// banner reads of it; the instructions themselves come later, completing it in place.
#pragma once
// The current instruction of every active tutorial step.

#include <string>

#include "engine/base/Event.h"

namespace Quillmere {

struct TutorialData;

class TutorialInstructionManager {
public:
    virtual ~TutorialInstructionManager() = default;

    // Off while a popup covers the screen, on again when it goes.
    void EnableInstructions(bool /*enabled*/) {}

    // The localised instruction for how far the player has gone towards the step's objective. Virtual
    // so that a test can stand in for the menus it reads.
    virtual std::string GetCurrentInstructionForTutorial(const TutorialData& /*step*/) { return {}; }

    // A step's instruction changed: the new text, or null when it is withdrawn.
    Engine::Event<const std::string&, const std::string*> OnTutorialInstructionChanged;
};

} // namespace Quillmere
