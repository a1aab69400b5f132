#pragma once
// The language drop-down: one option per language of the text table, the device's language selected.
// A choice overrides the device's language where it is next read; texts already shown stay.

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class Dropdown;
}

namespace Tarnwick {
class DeviceManager;
class IGlobalSettings;
} // namespace Tarnwick

namespace Quillmere {

class LocalisationManager;

class LanguageSettings : public Engine::Component {
public:
    void Initialise(Tarnwick::IGlobalSettings& globalSettings, Tarnwick::DeviceManager& deviceManager,
                    LocalisationManager& localisationManager);

    void DropdownValueChanged(int index);
    Engine::Dropdown* Dropdown() const { return _dropdown; }

private:
    Tarnwick::IGlobalSettings* _globalSettings = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    Engine::Dropdown* _dropdown = nullptr;
    Engine::Subscription _changed;
};

} // namespace Quillmere
