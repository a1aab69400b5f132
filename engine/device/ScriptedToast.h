#pragma once
// The toast for tests: remembers every message.

#include <vector>

#include "engine/device/IToast.h"

namespace Engine {

class ScriptedToast : public IToast {
public:
    void Show(const std::string& message) override { shown.push_back(message); }
    std::vector<std::string> shown;
};

} // namespace Engine
