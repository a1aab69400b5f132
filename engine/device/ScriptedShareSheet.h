#pragma once
// The share sheet for tests: remembers what it was handed.

#include <vector>

#include "engine/device/IShareSheet.h"

namespace Engine {

class ScriptedShareSheet : public IShareSheet {
public:
    void ShareFile(const std::filesystem::path& file) override { shared.push_back(file); }
    std::vector<std::filesystem::path> shared;
};

} // namespace Engine
