/*
 * Splits marked-up text into an ordered list of styled runs and sprite glyphs, and measures or
 * flattens that list. The parser scans once, gathering plain characters in a buffer. When a tag is
 * accepted, the buffer is first closed into a run with the style in force so far, and then the
 * style changes or a sprite is added. Colours nest through a stack and bold through a counter.
 * Character counting decodes the UTF-8 of the text runs, so it counts code points rather than
 * bytes.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace Engine {
namespace {

// Works byte by byte and keeps the length, so an offset found in the lowered copy is also valid in
// the original text.
std::string Lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // UTF-8 bytes can be where char is signed.
    for (char c : text)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string_view Unquote(std::string_view value) {
    value = Trim(value);
    // The size check keeps a lone quote character from being taken as both the opening and the
    // closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<int> ParseIndex(std::string_view text) {
    text = Unquote(text);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "3" passes, while "3x", "-1", an empty text and a value
    // too large for int are refused.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// The attributes of a sprite tag ("sprite name=x" or "sprite index=3"): a glyph, or nothing when
// the tag names neither properly.
std::optional<TextRun> ParseSpriteTag(std::string_view tag) {
    // The caller has already checked that the tag starts with these six letters and goes on after
    // them.
    std::string_view rest = Trim(tag.substr(6)); // after "sprite"
    TextRun glyph;
    glyph.kind = TextRun::Kind::Sprite;
    bool found = false;
    while (!rest.empty()) {
        std::size_t equals = rest.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        std::string key = Lower(Trim(rest.substr(0, equals)));
        rest = Trim(rest.substr(equals + 1));
        std::size_t end = 0;
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
            // A quoted value may hold spaces. For name="big coin" the closing quote is at 9 and
            // end becomes 10, so the value keeps both quotes for Unquote to strip.
            end = rest.find(rest.front(), 1);
            if (end == std::string_view::npos) return std::nullopt;
            ++end;
        } else {
            end = rest.find(' ');
            if (end == std::string_view::npos) end = rest.size();
        }
        std::string_view value = rest.substr(0, end);
        rest = Trim(rest.substr(end));
        if (key == "name") {
            std::string_view name = Unquote(value);
            if (name.empty()) return std::nullopt;
            glyph.spriteName = std::string(name);
            found = true;
        } else if (key == "index") {
            auto index = ParseIndex(value);
            if (!index) return std::nullopt;
            glyph.spriteIndex = *index;
            found = true;
        }
        // other attributes (tint and the like) do not change what is drawn here
    }
    // A tag holding just unknown attributes counts as malformed, and the caller leaves it in the
    // text.
    if (!found) return std::nullopt;
    return glyph;
}

class Parser {
public:
    explicit Parser(std::vector<TextRun>& runs) : _runs(runs) {}

    void Run(std::string_view source) {
        std::size_t i = 0;
        while (i < source.size()) {
            if (source[i] == '<') {
                std::size_t close = source.find('>', i + 1);
                // When the tag is refused, just the '<' is copied and the scan resumes at the next
                // character. In "a<<b>c" the first '<' yields the content "<b" and stays as text,
                // and the second one opens bold.
                if (close != std::string_view::npos && Tag(source.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            _buffer += source[i];
            ++i;
        }
        Flush();
    }

private:
    // Returns false before touching any state, so a refused tag leaves the buffer and style as
    // they were. Accepted tags flush first, because the buffered text belongs to the style before
    // the tag.
    bool Tag(std::string_view content) {
        std::string lower = Lower(content);
        if (lower == "b") {
            Flush();
            // A counter rather than a flag, so in "<b><b>x</b>y</b>" the y is still bold.
            ++_boldDepth;
            return true;
        }
        if (lower == "/b") {
            Flush();
            if (_boldDepth > 0) --_boldDepth;
            return true;
        }
        if (lower == "/color") {
            Flush();
            if (!_colours.empty()) _colours.pop_back();
            return true;
        }
        if (lower.starts_with("color=")) {
            // The value is cut from the original content, not the lowered copy, past the six
            // characters of "color=".
            auto colour = Colour::TryParseHtmlString(Unquote(content.substr(6)));
            if (!colour) return false;
            Flush();
            _colours.push_back(*colour);
            return true;
        }
        // Requiring a space or '=' after the word keeps something like "<sprites>" as ordinary
        // text.
        if (lower.starts_with("sprite") && lower.size() > 6 && (lower[6] == ' ' || lower[6] == '=')) {
            std::optional<TextRun> glyph;
            if (lower[6] == '=') { // <sprite=3>, the short form of an index
                if (auto index = ParseIndex(content.substr(7))) {
                    glyph = TextRun{TextRun::Kind::Sprite};
                    glyph->spriteIndex = *index;
                }
            } else {
                glyph = ParseSpriteTag(content);
            }
            if (!glyph) return false;
            Flush();
            // A glyph takes the colour and weight in force where it stands, as text does.
            glyph->colour = CurrentColour();
            glyph->bold = _boldDepth > 0;
            _runs.push_back(std::move(*glyph));
            return true;
        }
        return false;
    }

    std::optional<Colour> CurrentColour() const {
        if (_colours.empty()) return std::nullopt;
        return _colours.back();
    }

    void Flush() {
        // Neighbouring tags with nothing between them therefore produce no empty run.
        if (_buffer.empty()) return;
        TextRun run;
        run.text = std::move(_buffer);
        run.colour = CurrentColour();
        run.bold = _boldDepth > 0;
        _runs.push_back(std::move(run));
        // A moved-from string has an unspecified value, so it is cleared before being filled
        // again.
        _buffer.clear();
    }

    // Refers to the caller's vector, which must outlive the parser.
    std::vector<TextRun>& _runs;
    std::string _buffer;
    std::vector<Colour> _colours;
    int _boldDepth = 0;
};

} // namespace

RichText RichText::Parse(std::string_view source) {
    RichText result;
    Parser(result._runs).Run(source);
    return result;
}

RichText RichText::Plain(std::string_view source) {
    RichText result;
    // Empty text gives no runs at all, the same as Parse.
    if (!source.empty()) result._runs.push_back(TextRun{TextRun::Kind::Text, std::string(source)});
    return result;
}

int RichText::GetCharacterCount() const {
    int count = 0;
    for (const TextRun& run : _runs) {
        count += run.kind == TextRun::Kind::Sprite ? 1 : static_cast<int>(DecodeUtf8(run.text).size());
    }
    return count;
}

std::string RichText::GetPlainText() const {
    std::string text;
    for (const TextRun& run : _runs) {
        if (run.kind == TextRun::Kind::Text) text += run.text;
    }
    return text;
}

std::u32string RichText::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        // The lead byte's top bits give the sequence length. A continuation byte in lead position
        // matches none of the patterns and gets 0.
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
        // A sequence cut off by the end of the text gives up one byte at a time, so a trailing E2
        // 82 becomes two replacement characters.
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, and each following byte adds six bits. For E2 82
        // AC: E2 & 0F is 2, adding 02 gives 82 and adding 2C gives U+20AC.
        char32_t cp = length == 1 ? byte : byte & (0xFF >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += U'\uFFFD';
            // Skips just the lead byte, so the byte that broke the sequence is decoded in its own
            // right: E2 41 42 gives U+FFFD, then "AB".
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

} // namespace Engine
