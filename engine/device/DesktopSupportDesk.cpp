/*
 * Writes a log line for each support-desk call; the API key parameter is left unnamed, so the
 * secret cannot reach the log.
 */
#include "engine/device/DesktopSupportDesk.h"

#include "engine/base/Log.h"

namespace Engine {

void DesktopSupportDesk::Install(const std::string&, const std::string& domain, const std::string& appId,
                                 const Config*) {
    Log::Info("Support desk installed for " + domain + " (app " + appId + ")");
}

void DesktopSupportDesk::ShowFAQs(const Config&) {
    Log::Info("Support desk: questions and answers opened");
}

} // namespace Engine
