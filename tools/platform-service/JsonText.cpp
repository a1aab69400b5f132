/*
 * Checks that a text is one well-formed JSON value and, when it is an object, notes its top-level
 * members, without building a tree. A scanner steps over single tokens, while the check itself
 * keeps the open brackets on its own stack, so nesting costs no recursion and can be capped.
 * Scanning stops at the first fault, and the lookups answer only for a text that passed to its
 * very end. Member values are found as the raw stretches of JSON they were written as.
 */
#include "tools/platform-service/JsonText.h"

#include <array>
#include <cstdint>

#include "engine/io/JsonRecord.h"

namespace Tools {
namespace {

// String bytes that need no closer look: printable ASCII other than the quote and the backslash.
constexpr auto kPlain = [] {
    // Indexed by unsigned byte value. 0x7F counts as plain too, since JSON bars only the control
    // characters below 0x20. What stays false is those, the quote, the backslash and every byte
    // from 0x80 up, which String looks at one by one.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// A cursor over the text. The token methods return false on malformed input and may leave the
// position in the middle of the token, so a caller has to give up then and not try another token
// from there.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _s(text) {}

    std::size_t Position() const { return _i; }
    bool AtEnd() const { return _i >= _s.size(); }
    // The end reads as '\0', which begins no JSON token, so callers can compare without testing
    // for the end first. A real NUL byte in the text looks the same and is refused just as well.
    char Peek() const { return AtEnd() ? '\0' : _s[_i]; }
    void Advance() { ++_i; }

    void SkipSpace() {
        while (!AtEnd() && (_s[_i] == ' ' || _s[_i] == '\n' || _s[_i] == '\r' || _s[_i] == '\t'))
            ++_i;
    }

    bool Expect(char c) {
        if (Peek() != c) return false;
        ++_i;
        return true;
    }

    // At a '"': steps past the string. `escaped` tells whether it held an escape.
    bool String(bool& escaped) {
        escaped = false;
        ++_i;
        for (;;) {
            // Runs over plain bytes quickly; only a byte that needs a decision, or the end of the
            // text, leaves this loop. Reaching the end means the closing quote is missing.
            while (_i < _s.size() && kPlain[static_cast<unsigned char>(_s[_i])])
                ++_i;
            if (AtEnd()) return false;
            const auto c = static_cast<unsigned char>(_s[_i]);
            if (c == '"') {
                ++_i;
                return true;
            }
            if (c == '\\') {
                escaped = true;
                if (!Escape()) return false;
            } else if (c < 0x20) {
                return false;
            } else if (!Utf8()) {
                return false;
            }
        }
    }

    bool Number() {
        Expect('-');
        // A leading zero stands alone, so nothing is done after it. For "01" the scan stops behind
        // the '0' and succeeds; Check then refuses the '1', which is neither a comma, a closing
        // bracket nor the end.
        if (Expect('0')) {
        } else if (!Digits()) {
            return false;
        }
        if (Expect('.') && !Digits()) return false;
        if (Peek() == 'e' || Peek() == 'E') {
            ++_i;
            // At most one sign is taken: '-' is tried only when there was no '+'.
            if (!Expect('+')) Expect('-');
            if (!Digits()) return false;
        }
        return true;
    }

    bool Word(std::string_view word) {
        // substr is cut short at the end of the text, so a truncated word such as "tru" compares
        // unequal instead of being read past the end.
        if (_s.substr(_i, word.size()) != word) return false;
        _i += word.size();
        return true;
    }

private:
    bool Digits() {
        const std::size_t start = _i;
        while (!AtEnd() && _s[_i] >= '0' && _s[_i] <= '9')
            ++_i;
        return _i > start;
    }

    std::optional<unsigned> Hex4() {
        // The subtraction is unsigned and relies on the position not being past the end. Both
        // calls keep to that, as they come right after a 'u' that was really read.
        if (_s.size() - _i < 4) return std::nullopt;
        unsigned value = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = _s[_i++];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else
                return std::nullopt;
        }
        return value;
    }

    // A surrogate half must come in a pair, as a parser demands.
    bool Escape() {
        ++_i;
        // With nothing after the backslash this is '\0', which falls to the default case; the
        // position is then past the end, but the failure ends the whole check.
        const char e = Peek();
        ++_i;
        switch (e) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            return true;
        case 'u': {
            auto unit = Hex4();
            if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) return false;
            if (*unit < 0xD800 || *unit > 0xDBFF) return true;
            if (!Word("\\u")) return false;
            auto low = Hex4();
            return low && *low >= 0xDC00 && *low <= 0xDFFF;
        }
        default:
            return false;
        }
    }

    // One well-formed UTF-8 sequence (no overlong forms, no surrogates, nothing past U+10FFFF).
    bool Utf8() {
        const auto lead = static_cast<unsigned char>(_s[_i]);
        int more = 0;
        // The bounds for the next continuation byte. Some lead bytes narrow them for the second
        // byte only: after 0xE0 it must be at least 0xA0, so E0 9F 80, an overlong form, is
        // refused.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The lead byte needs `more` bytes behind it. For a three-byte sequence `more` is 2, so
        // two bytes left, lead included, are too few.
        if (_s.size() - _i <= static_cast<std::size_t>(more)) return false;
        for (int k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(_s[_i + k]);
            if (c < low || c > high) return false;
            // From the third byte on the full continuation range holds again.
            low = 0x80;
            high = 0xBF;
        }
        _i += static_cast<std::size_t>(more) + 1;
        return true;
    }

    std::string_view _s;
    std::size_t _i = 0;
};

} // namespace

JsonText JsonText::Check(std::string_view text, int maxDepth) {
    JsonText result;
    Scanner scan(text);
    std::vector<char> open; // the closing bracket of each open container
    std::size_t memberStart = 0;

    // A member's key and colon; top-level keys are kept for Member.
    const auto key = [&]() {
        scan.SkipSpace();
        if (scan.Peek() != '"') return false;
        const std::size_t start = scan.Position();
        bool escaped = false;
        if (!scan.String(escaped)) return false;
        if (open.size() == 1) {
            std::string_view raw = text.substr(start, scan.Position() - start);
            // A key without escapes is its raw text less the two quotes. One with escapes is
            // decoded by the JSON library, which gets a string the scanner has already accepted.
            // The value stays empty until the member's value has been passed.
            result._members.push_back({escaped ? Engine::Json::Value::parse(raw).get<std::string>()
                                               : std::string(raw.substr(1, raw.size() - 2)),
                                       {}});
        }
        scan.SkipSpace();
        if (!scan.Expect(':')) return false;
        scan.SkipSpace();
        if (open.size() == 1) memberStart = scan.Position();
        return true;
    };

    scan.SkipSpace();
    result._object = scan.Peek() == '{';
    for (;;) {
        // A value
        bool escaped = false;
        switch (scan.Peek()) {
        case '{':
        case '[': {
            // Counts the containers already open, so a limit of 2 accepts [[1]] and reports
            // [[[1]]] as too deep; a limit of 0 leaves only scalars.
            if (static_cast<int>(open.size()) >= maxDepth) {
                result._problem = Problem::TooDeep;
                return result;
            }
            const bool object = scan.Peek() == '{';
            open.push_back(object ? '}' : ']');
            scan.Advance();
            scan.SkipSpace();
            // An empty container is a finished value, so it goes on to the part after the switch.
            // Otherwise `continue` returns to the switch for the first element, after its key in
            // an object.
            if (scan.Expect(open.back())) {
                open.pop_back();
                break;
            }
            if (object && !key()) return result;
            continue;
        }
        case '"':
            if (!scan.String(escaped)) return result;
            break;
        case 't':
            if (!scan.Word("true")) return result;
            break;
        case 'f':
            if (!scan.Word("false")) return result;
            break;
        case 'n':
            if (!scan.Word("null")) return result;
            break;
        default:
            // Anything else has to be a number, so a stray character fails here, as does the ']'
            // in "[1,]".
            if (!scan.Number()) return result;
            break;
        }
        // After a value: close containers or go on to the next element.
        for (;;) {
            // One open '}' means that a top-level member's value has just ended, be it a scalar or
            // a nested container. Taken before the spaces are skipped, so {"a": [1, 2] } stores
            // "[1, 2]" from offset 6 to 12, without the trailing space.
            if (open.size() == 1 && open.back() == '}')
                result._members.back().value = text.substr(memberStart, scan.Position() - memberStart);
            scan.SkipSpace();
            if (open.empty()) {
                // The one place that marks the text as good: the outermost value has ended and
                // nothing but white space followed. Every earlier return leaves the problem
                // standing.
                if (scan.AtEnd()) result._problem = Problem::None;
                return result;
            }
            if (scan.Expect(open.back())) {
                // The closed container is itself a value of the one around it, so the loop runs
                // again for that one.
                open.pop_back();
                continue;
            }
            if (!scan.Expect(',')) return result;
            if (open.back() == '}' && !key()) return result;
            scan.SkipSpace();
            break;
        }
    }
}

bool JsonText::IsObject() const {
    // _object is set from the first character alone, before the rest is checked, so it counts only
    // together with a passed check.
    return _problem == Problem::None && _object;
}

std::optional<std::string_view> JsonText::Member(std::string_view key) const {
    if (_problem != Problem::None) return std::nullopt;
    // Searched from the back so that the last of several equal keys wins: {"a":1,"a":2} gives 2
    // for "a". The result is raw JSON, so a string value still has its quotes and escapes.
    for (auto it = _members.rbegin(); it != _members.rend(); ++it) {
        if (it->key == key) return it->value;
    }
    return std::nullopt;
}

} // namespace Tools
