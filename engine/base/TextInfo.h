#pragma once
// Text casing by culture. Only "en-US" is known: title case gives each word (a run of letters, digits
// and apostrophes) a capital first letter and lower-case remaining letters, except that a word with no
// lower-case letter, such as "HURRY", stays as it is.

#include <string>
#include <string_view>

namespace Engine {

class TextInfo {
public:
    // Throws std::invalid_argument "Unknown culture: <name>" for any culture but "en-US".
    explicit TextInfo(std::string_view culture);

    std::string ToTitleCase(std::string_view text) const;
};

} // namespace Engine
