/*
 * Assembles an error report from the injected services and sends it. ManualLogError logs the
 * message, has BuildReport collect the world, recent log and device details, and passes the result
 * to the platform server. Initialise must come first, since it supplies every pointer used here.
 */
#include "core/services/ErrorHandlerManager.h"

#include <stdexcept>

#include "core/ports/IWorldRecordHolder.h"
#include "core/services/LogHandlerManager.h"
#include "engine/base/Log.h"

namespace Quillmere {
namespace {

void Blank(std::string& text, const std::string& secret) {
    // An empty search text matches at every position, so without this return the loop would never
    // end.
    if (secret.empty()) return;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
        text.replace(at, secret.size(), "[hidden]");
}

} // namespace

void ErrorHandlerManager::Initialise(IWorldRecordHolder& worldRecordHolder,
                                     Tarnwick::PlatformServerBase& platformServer,
                                     LogHandlerManager& logHandlerManager,
                                     const Engine::IAppVersion& appVersion,
                                     const Engine::IDeviceIdentity& device) {
    _worldManager = &worldRecordHolder;
    _platformServer = &platformServer;
    _logHandlerManager = &logHandlerManager;
    _appVersion = &appVersion;
    _device = &device;
}

void ErrorHandlerManager::ManualLogError(const std::string& message, const std::string& stackTrace) {
    // Logged before the report is built, so a listening log handler already holds this line when
    // its buffer is read.
    Engine::Log::Info("Logging error to server: " + message);
    Tarnwick::ErrorLog report = BuildReport(message, stackTrace);
    _platformServer->LogError(report);
}

Tarnwick::ErrorLog ErrorHandlerManager::BuildReport(const std::string& message,
                                                    const std::string& stackTrace) const {
    // Initialise sets all the pointers together, so this one check stands for the rest.
    if (!_platformServer) throw std::logic_error("ErrorHandlerManager used before it was injected");
    Tarnwick::ErrorLog report;
    report.code = 0;
    report.version = 0;
    report.msg = "ERROR: " + message;
    report.trace = stackTrace;
    report.android = _platformServer->IsAndroid();
    report.userdata = Engine::Json::ToJson(_worldManager->GetWorldInstance());
    report.console = _logHandlerManager->GetLogs();
    report.build = _appVersion->GetVersion();
    report.model = _device->Model();
    // With no token the string is empty and Blank leaves the texts unchanged.
    const std::string token = _platformServer->AccessToken.value_or(std::string());
    for (std::string* text : {&report.msg, &report.trace, &report.console, &report.userdata})
        Blank(*text, token);
    return report;
}

} // namespace Quillmere
