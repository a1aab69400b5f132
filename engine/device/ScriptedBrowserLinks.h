#pragma once
// Browser links for tests: records every link opened.

#include <string>
#include <vector>

#include "engine/device/IBrowserLinks.h"

namespace Engine {

class ScriptedBrowserLinks : public IBrowserLinks {
public:
    std::vector<std::string> opened;
    void OpenURL(const std::string& url) override { opened.push_back(url); }
};

} // namespace Engine
