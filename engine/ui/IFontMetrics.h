#pragma once
// How the text layer measures a font: the advance of each character and the height of a line, both in
// canvas units at a given font size. The headless build uses fixed advances; the window backend
// implements this over the real font file.

namespace Engine {

class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;

    virtual float GetAdvance(char32_t codePoint, float fontSize, bool bold) const = 0;
    virtual float GetLineHeight(float fontSize) const = 0;
    // An inline sprite glyph is drawn as a square of this edge.
    virtual float GetSpriteGlyphAdvance(float fontSize) const { return fontSize; }
};

} // namespace Engine
