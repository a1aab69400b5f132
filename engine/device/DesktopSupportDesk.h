#pragma once
// The desktop game's support desk: logs what a phone would open.

#include "engine/device/ISupportDesk.h"

namespace Engine {

class DesktopSupportDesk : public ISupportDesk {
public:
    void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                 const Config* config) override;
    void ShowFAQs(const Config& config) override;
};

} // namespace Engine
