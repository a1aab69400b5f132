#pragma once
// An observable text that may be null (no value); its text is the value itself.

#include <optional>
#include <string>
#include <utility>

#include "shared/lists/ObservableObject.h"

namespace Tarnwick::Lists {

class ObservableString : public ObservableObject<std::optional<std::string>> {
public:
    ObservableString() = default;
    explicit ObservableString(std::optional<std::string> startingValue)
        : ObservableObject(std::move(startingValue)) {}
    // The value itself, null included.
    const std::optional<std::string>& ToString() const { return Value(); }
};

} // namespace Tarnwick::Lists
