#pragma once
// Sends a report of an inconsistency the game has detected to the platform service's log call: the
// message, the caller's stack trace, the last log lines and the whole saved world.

#include <string>

#include "engine/device/IAppVersion.h"
#include "engine/device/IDeviceIdentity.h"
#include "engine/scene/Component.h"
#include "platform/PlatformServerBase.h"
#include "platform/ServerRecords.h"

namespace Quillmere {

class IWorldRecordHolder;
class LogHandlerManager;

class ErrorHandlerManager : public Engine::Component {
public:
    // Injected.
    void Initialise(IWorldRecordHolder& worldRecordHolder, Tarnwick::PlatformServerBase& platformServer,
                    LogHandlerManager& logHandlerManager, const Engine::IAppVersion& appVersion,
                    const Engine::IDeviceIdentity& device);

    // Reporting. The report is sent without waiting for an answer; the reply is not looked at.
    void ManualLogError(const std::string& message, const std::string& stackTrace);
    // The report ManualLogError sends. The access token is blanked wherever it appears in it, so a
    // line that leaked it into the log cannot carry it on to the server's log store.
    Tarnwick::ErrorLog BuildReport(const std::string& message, const std::string& stackTrace) const;

private:
    IWorldRecordHolder* _worldManager = nullptr;
    Tarnwick::PlatformServerBase* _platformServer = nullptr;
    LogHandlerManager* _logHandlerManager = nullptr;
    const Engine::IAppVersion* _appVersion = nullptr;
    const Engine::IDeviceIdentity* _device = nullptr;
};

} // namespace Quillmere
