#pragma once
// The desktop's toast: the message goes to the log as "Toast: <message>".

#include "engine/base/Log.h"
#include "engine/device/IToast.h"

namespace Engine {

class DesktopToast : public IToast {
public:
    void Show(const std::string& message) override { Log::Info("Toast: " + message); }
};

} // namespace Engine
