#pragma once
// Device language of the desktop build, from the locale environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG, first one set wins).

#include <string_view>

#include "engine/device/IDeviceLanguage.h"

namespace Engine {

class DesktopDeviceLanguage : public IDeviceLanguage {
public:
    SystemLanguage GetSystemLanguage() const override;

    // A locale name ("de_DE.UTF-8", "zh_TW", "pt") as a system language; Unknown when not recognised.
    static SystemLanguage FromLocaleName(std::string_view locale);
};

} // namespace Engine
