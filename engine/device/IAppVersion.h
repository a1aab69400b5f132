#pragma once
// The application's version text as the store shows it ("1.4.2").

#include <string>

namespace Engine {

class IAppVersion {
public:
    virtual ~IAppVersion() = default;
    virtual std::string GetVersion() const = 0;
};

} // namespace Engine
