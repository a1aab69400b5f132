#pragma once
// Installs the support desk when the main scene starts and opens its questions-and-answers screen.

#include "core/services/SupportDeskSettings.h"
#include "engine/device/IDeviceIdentity.h"
#include "engine/device/ISupportDesk.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class HelpshiftManager : public Engine::Component {
public:
    // Injected.
    void Initialise(Engine::ISupportDesk& supportDesk, const Engine::IDeviceIdentity& device,
                    const SupportDeskSettings& settings);

    // Installs on Android (with an empty configuration) and iOS (with none); not elsewhere.
    void OnStarted();
    // Opens the questions-and-answers screen; always true.
    bool ShowHelpshift();

protected:
    void Start() override { OnStarted(); }

private:
    Engine::ISupportDesk* _supportDesk = nullptr;
    Engine::ISupportDesk* _help = nullptr; // set at start
    const Engine::IDeviceIdentity* _device = nullptr;
    SupportDeskSettings _settings;
};

} // namespace Quillmere
