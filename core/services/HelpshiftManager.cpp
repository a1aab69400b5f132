/*
 * Chooses the support desk installation by platform and forwards requests for its help screen.
 * Initialise must run before either call.
 */
#include "core/services/HelpshiftManager.h"

namespace Quillmere {

void HelpshiftManager::Initialise(Engine::ISupportDesk& supportDesk, const Engine::IDeviceIdentity& device,
                                  const SupportDeskSettings& settings) {
    _supportDesk = &supportDesk;
    _device = &device;
    _settings = settings;
}

void HelpshiftManager::OnStarted() {
    _help = _supportDesk;
    switch (_device->Platform()) {
    case Engine::RuntimePlatform::Android: {
        // Local to this case, so the pointer passed to Install is valid for the duration of that
        // call.
        const Engine::ISupportDesk::Config empty;
        _help->Install(_settings.apiKey, _settings.domain, _settings.androidAppId, &empty);
        break;
    }
    case Engine::RuntimePlatform::IPhone:
        _help->Install(_settings.apiKey, _settings.domain, _settings.iosAppId, nullptr);
        break;
    case Engine::RuntimePlatform::Desktop:
        break;
    }
}

bool HelpshiftManager::ShowHelpshift() {
    // Before OnStarted has run, the injected desk is used directly.
    Engine::ISupportDesk* help = _help ? _help : _supportDesk;
    help->ShowFAQs({});
    return true;
}

} // namespace Quillmere
