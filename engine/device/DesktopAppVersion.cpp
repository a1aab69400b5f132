/*
 * Returns the version macro, or "0.1.0" when the build defines none.
 */
#include "engine/device/DesktopAppVersion.h"

#ifndef ROOSTEL_VERSION
#define ROOSTEL_VERSION "0.1.0"
#endif

namespace Engine {

std::string DesktopAppVersion::GetVersion() const {
    return ROOSTEL_VERSION;
}

} // namespace Engine
