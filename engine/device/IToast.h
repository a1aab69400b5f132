#pragma once
// A short message the operating system shows over the game for a moment.

#include <string>

namespace Engine {

class IToast {
public:
    virtual ~IToast() = default;
    virtual void Show(const std::string& message) = 0;
};

} // namespace Engine
