#pragma once
// Four small text helpers. Letter case follows the culture-independent ASCII rule.

#include <string>
#include <string_view>

namespace Tarnwick::Extensions {

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

class StringExtensions {
public:
    // Whether case counts is the caller's choice through `stringComparison`.
    static bool CaseInsensitiveContains(std::string_view text, std::string_view value,
                                        StringComparison stringComparison);
    // A blank before each capital that starts a new word ("NewABCTest" -> "New ABCTest"). The flag does
    // not change the result.
    static std::string AddSpacesToSentence(std::string_view text, bool preserveAcronyms);
    static std::string RemoveWhitespace(std::string_view input);
    static std::string FirstLetterToUpperCase(std::string_view s);
};

} // namespace Tarnwick::Extensions
