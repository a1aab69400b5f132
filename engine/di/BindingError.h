#pragma once
// A binding that cannot be served: missing, bound twice, or unusable. Its message names the type that
// asked and the type it wanted, so the installer to fix is obvious.

#include <stdexcept>

namespace Engine {

class BindingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace Engine
