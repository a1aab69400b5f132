// Least form: the switch the popups flip while they cover the screen, doing nothing yet; the
// instructions themselves come later, completing it in place.
#pragma once
// The current instruction of every active tutorial step.

namespace Quillmere {

class TutorialInstructionManager {
public:
    // Off while a popup covers the screen, on again when it goes.
    void EnableInstructions(bool /*enabled*/) {}
};

} // namespace Quillmere
