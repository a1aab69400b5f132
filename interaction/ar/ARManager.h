// Least form: only the stored AR-mode choice; the AR availability check, its ordered start and the
// mode switch come later, completing it in place.
#pragma once
// The augmented-reality mode of the game.

namespace Quillmere {

class SettingsManager;

class ARManager {
public:
    // Injected.
    void Initialise(SettingsManager& settingsManager) { _settingsManager = &settingsManager; }

    // The player's stored AR-mode setting.
    bool IsARModeOn() const;

private:
    SettingsManager* _settingsManager = nullptr;
};

} // namespace Quillmere
