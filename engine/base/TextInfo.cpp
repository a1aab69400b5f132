/*
 * Title-cases a copy of the text in one left-to-right scan: it skips separators, finds the end of
 * each word and rewrites that word in place, so length and separators stay unchanged.
 */
#include "engine/base/TextInfo.h"

#include <cctype>
#include <stdexcept>

namespace Engine {

namespace {

bool IsWordCharacter(char c) {
    // The cast matters because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '\'';
}

} // namespace

TextInfo::TextInfo(std::string_view culture) {
    if (culture != "en-US") throw std::invalid_argument("Unknown culture: " + std::string(culture));
}

std::string TextInfo::ToTitleCase(std::string_view text) const {
    std::string result(text);
    std::size_t start = 0;
    while (start < result.size()) {
        if (!IsWordCharacter(result[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        bool anyLower = false;
        for (; end < result.size() && IsWordCharacter(result[end]); ++end)
            anyLower = anyLower || std::islower(static_cast<unsigned char>(result[end])) != 0;
        // One lower-case letter is enough to recase the whole word: "hELLO" becomes "Hello", and
        // "NASA's" becomes "Nasa's" because of its final s.
        if (anyLower) {
            result[start] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[start])));
            for (std::size_t i = start + 1; i < end; ++i)
                result[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(result[i])));
        }
        start = end;
    }
    return result;
}

} // namespace Engine
