/*
 * Searches, splits and recases text byte by byte. Only the ASCII letters change case, whatever the
 * locale, so the bytes of multi-byte characters pass through the case steps unchanged.
 * RemoveWhitespace alone asks the C library, whose answer depends on the current C locale.
 */
#include "shared/extensions/StringExtensions.h"

#include <algorithm>
#include <cctype>

namespace Tarnwick::Extensions {
namespace {

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
char ToLower(char c) {
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool StringExtensions::CaseInsensitiveContains(std::string_view text, std::string_view value,
                                               StringComparison stringComparison) {
    if (stringComparison == StringComparison::Ordinal) return text.find(value) != std::string_view::npos;
    auto match = std::search(text.begin(), text.end(), value.begin(), value.end(),
                             [](char a, char b) { return ToLower(a) == ToLower(b); });
    // An empty value counts as contained even in empty text, where the search returns end() and
    // the second test alone would say no.
    return value.empty() || match != text.end();
}

std::string StringExtensions::AddSpacesToSentence(std::string_view text, bool /*preserveAcronyms*/) {
    if (text.empty()) return {};
    std::string result;
    result.reserve(text.size() * 2);
    result += text[0];
    for (std::size_t i = 1; i < text.size(); ++i) {
        // Only a capital after something that is neither a blank nor a capital is split off: in
        // "NewABCTest" A follows w and gets a blank, while B, C and T follow capitals.
        if (IsUpper(text[i]) && text[i - 1] != ' ' && !IsUpper(text[i - 1])) result += ' ';
        result += text[i];
    }
    return result;
}

std::string StringExtensions::RemoveWhitespace(std::string_view input) {
    std::string result;
    result.reserve(input.size());
    for (char c : input) {
        // isspace is undefined for most negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        if (!std::isspace(static_cast<unsigned char>(c))) result += c;
    }
    return result;
}

std::string StringExtensions::FirstLetterToUpperCase(std::string_view s) {
    std::string result(s);
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z')
        result[0] = static_cast<char>(result[0] - 'a' + 'A');
    return result;
}

} // namespace Tarnwick::Extensions
