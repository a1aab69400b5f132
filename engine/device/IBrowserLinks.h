#pragma once
// Opens a link in the device's browser, or in the store for a store link.

#include <string>

namespace Engine {

class IBrowserLinks {
public:
    virtual ~IBrowserLinks() = default;
    virtual void OpenURL(const std::string& url) = 0;
};

} // namespace Engine
