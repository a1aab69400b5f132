#pragma once
// Rich text parsed into styled runs and inline sprite glyphs. Understood tags (case-insensitive):
// <color=#RRGGBB> (any HTML colour text) ... </color>, <b> ... </b>, <sprite name=X> (the name may be
// quoted) and <sprite index=N>. A tag that is not understood, or is malformed, stays in the text as
// written; a closing tag with nothing open is dropped; tags left open run to the end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Colour.h"

namespace Engine {

struct TextRun {
    enum class Kind { Text, Sprite };

    Kind kind = Kind::Text;
    std::string text;             // Text runs: UTF-8, newlines included
    std::optional<Colour> colour; // none: the text component's own colour
    bool bold = false;
    std::string spriteName; // Sprite runs: by name when not empty,
    int spriteIndex = -1;   // else by index

    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Parsing.
    static RichText Parse(std::string_view source);
    static RichText Plain(std::string_view source); // no tag is interpreted

    // Results.
    const std::vector<TextRun>& GetRuns() const { return _runs; }
    // Visible characters: the code points of the text runs (spaces and newlines included) plus one per
    // sprite glyph. This is what a visible-character limit counts.
    int GetCharacterCount() const;
    std::string GetPlainText() const; // the text runs joined, sprites left out

    // UTF-8 to code points; a malformed byte becomes U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);

private:
    std::vector<TextRun> _runs;
};

} // namespace Engine
