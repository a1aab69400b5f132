#pragma once
// The desktop game's browser links: logged, so that a headless run never starts a browser.

#include "engine/device/IBrowserLinks.h"

namespace Engine {

class DesktopBrowserLinks : public IBrowserLinks {
public:
    void OpenURL(const std::string& url) override;
};

} // namespace Engine
