// Least form: this machine has no AR tracking, so the availability check ends "not capable" at the
// ordered start, and the mode switch stores the setting and logs; the AR session, the save and the
// scene reload come later, completing it in place.
#pragma once
// The augmented-reality mode of the game: whether the device's AR check has finished, whether the device
// can do AR at all, and whether the game is in AR mode.

#include "core/services/IStartable.h"
#include "engine/base/Event.h"

namespace Quillmere {

class PrioritizedStartManager;
class SettingsManager;

class ARManager : public IStartable {
public:
    // Injected: registers last of the ordered start.
    void Initialize(SettingsManager& settingsManager, PrioritizedStartManager& startManager);

    // Starts the availability check.
    Engine::Routine DoPrioritizedStart() override;

    // Ends the availability check with the device's answer, once: later answers are ignored.
    void CompleteAvailabilityCheck(bool deviceCapable);

    // True once the availability check has finished.
    bool ARInitialized() const { return _arInitialized; }
    // True unless the check found AR unsupported; also true before it has finished.
    bool IsDeviceARCapable() const { return _deviceCapable; }
    // The player's stored AR-mode setting.
    bool IsARModeOn() const;

    // Stores the setting.
    void EnableARMode(bool enable);

    // Raised once, when the availability check has finished.
    Engine::Event<>& OnARInitialized() { return _onARInitialized; }

private:
    Engine::Event<> _onARInitialized;
    bool _arInitialized = false;
    bool _deviceCapable = true;
    SettingsManager* _settingsManager = nullptr;
};

} // namespace Quillmere
