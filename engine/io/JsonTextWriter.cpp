/*
 * Appends JSON tokens to one growing string. A stack with one flag per open container decides
 * where commas go, and its depth sets the indentation. Nothing checks the order of calls: each
 * entry must be announced before its value is written, and each container closed with its matching
 * call.
 */
#include "engine/io/JsonTextWriter.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "engine/io/RecordError.h"
#include "engine/io/ShortestFloat.h"

namespace Engine::Json {

JsonTextWriter::JsonTextWriter(bool indented, std::size_t expectedSize) : _indented(indented) {
    _text.reserve(expectedSize);
    _hasEntries.reserve(16);
}

void JsonTextWriter::Open(char bracket) {
    _text.push_back(bracket);
    _hasEntries.push_back(false);
}

// The level is popped before the line break, so the bracket lines up with the container's parent.
// An empty container gets no break and stays "{}" or "[]" even when indented.
void JsonTextWriter::Close(char bracket) {
    const bool hadEntries = _hasEntries.back();
    _hasEntries.pop_back();
    if (hadEntries && _indented) NewLine();
    _text.push_back(bracket);
}

// Needs an open container. The first entry only sets the flag; later ones find it set and put a
// comma before themselves.
void JsonTextWriter::Separate() {
    if (_hasEntries.back()) _text.push_back(',');
    _hasEntries.back() = true;
    if (_indented) NewLine();
}

void JsonTextWriter::NewLine() {
    _text.push_back('\n');
    // Two open containers give 8 spaces.
    _text.append(4 * _hasEntries.size(), ' ');
}

void JsonTextWriter::Key(std::string_view key) {
    Separate();
    // Keys are escaped and checked like any other text, so a bad key throws too.
    String(key);
    if (_indented)
        _text.append(": ", 2);
    else
        _text.push_back(':');
}

void JsonTextWriter::Int(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    _text.append(buffer, end);
}

void JsonTextWriter::Uint(std::uint64_t value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    _text.append(buffer, end);
}

void JsonTextWriter::Double(double value) {
    // JSON has no NaN or infinity, and the conversion below requires a finite number.
    if (!std::isfinite(value)) return Null();
    char buffer[64];
    const auto end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    _text.append(buffer, end);
}

void JsonTextWriter::Float(float value) {
    // Plain widening would print 0.1f as 0.10000000149011612.
    Double(ShortestFloat(value));
}

void JsonTextWriter::String(std::string_view value) {
    // Pure ASCII needs no check. The first byte above it has the whole text validated once, before
    // anything of this string is appended.
    for (unsigned char c : value) {
        if (c >= 0x80) {
            if (!simdjson::validate_utf8(value.data(), value.size()))
                throw RecordError("a text is not valid UTF-8");
            break;
        }
    }
    static constexpr char kHex[] = "0123456789abcdef";
    _text.push_back('"');
    std::size_t plain = 0; // start of the run of characters copied as they are
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // Ordinary characters only lengthen the current run. For a"b, the quote at index 1 flushes
        // "a", moves the run's start to 2 and writes the escape; the append after the loop adds
        // "b".
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        _text.append(value.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            _text.append("\\\"", 2);
            break;
        case '\\':
            _text.append("\\\\", 2);
            break;
        case '\b':
            _text.append("\\b", 2);
            break;
        case '\t':
            _text.append("\\t", 2);
            break;
        case '\n':
            _text.append("\\n", 2);
            break;
        case '\f':
            _text.append("\\f", 2);
            break;
        case '\r':
            _text.append("\\r", 2);
            break;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            _text.append(escaped, sizeof escaped);
        }
        }
    }
    _text.append(value.data() + plain, value.size() - plain);
    _text.push_back('"');
}

} // namespace Engine::Json
