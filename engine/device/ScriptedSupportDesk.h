#pragma once
// The support desk for tests: records installs and the screens opened.

#include <optional>
#include <string>
#include <vector>

#include "engine/device/ISupportDesk.h"

namespace Engine {

class ScriptedSupportDesk : public ISupportDesk {
public:
    struct Installed {
        std::string apiKey;
        std::string domain;
        std::string appId;
        std::optional<Config> config; // absent when none was passed
    };

    std::vector<Installed> installs;
    std::vector<Config> faqsShown;

    void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                 const Config* config) override {
        installs.push_back({apiKey, domain, appId, config ? std::optional<Config>(*config) : std::nullopt});
    }
    void ShowFAQs(const Config& config) override { faqsShown.push_back(config); }
};

} // namespace Engine
