#pragma once
// Places a text component's characters and sprite glyphs in its rectangle, breaking lines exactly as
// Text::MeasureLineWidths measures them (so drawing agrees with layout) and aligning them by the
// text's anchor. Boxes are in the rect transform's local space (relative to the pivot, y up).

#include <optional>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Rect.h"
#include "engine/ui/RichText.h"

namespace Engine {

class Text;

class TextLayout {
public:
    struct Glyph {
        const TextRun* run = nullptr; // the run it comes from (colour, bold, sprite name or index)
        char32_t codePoint = 0;       // 0 for a sprite glyph
        Rect box;                     // advance wide, one line high
        bool visible = true;          // within the text's visible-character limit
    };
    struct Line {
        float width = 0.0f;
        Rect box; // the line's placed extent: its width, one line high
    };

    // Lays out `text` in its rect transform's current rectangle.
    static TextLayout Build(const Text& text);

    const std::vector<Glyph>& GetGlyphs() const { return _glyphs; }
    const std::vector<Line>& GetLines() const { return _lines; }
    float GetLineHeight() const { return _lineHeight; }
    // The union of the line boxes; empty for an empty text.
    Rect GetBounds() const;

private:
    std::vector<Glyph> _glyphs;
    std::vector<Line> _lines;
    float _lineHeight = 0.0f;
};

} // namespace Engine
