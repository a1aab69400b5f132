#pragma once
// The support-desk service: installed once with the build's key, domain and app id; opens its
// questions-and-answers screen.

#include <map>
#include <string>

namespace Engine {

class ISupportDesk {
public:
    using Config = std::map<std::string, std::string>;

    virtual ~ISupportDesk() = default;

    // `apiKey` is a secret of the build: never log it.
    virtual void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                         const Config* config) = 0;
    virtual void ShowFAQs(const Config& config) = 0;
};

} // namespace Engine
