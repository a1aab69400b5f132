/*
 * Turns a request to open a link into an info log line.
 */
#include "engine/device/DesktopBrowserLinks.h"

#include "engine/base/Log.h"

namespace Engine {

void DesktopBrowserLinks::OpenURL(const std::string& url) {
    Log::Info("Open link: " + url);
}

} // namespace Engine
