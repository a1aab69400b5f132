#pragma once
// Raised inside a record read or write when a value cannot be taken; the public readers turn it into false.

#include <stdexcept>

namespace Engine::Json {

class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine::Json
