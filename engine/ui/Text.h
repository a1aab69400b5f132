#pragma once
// A graphic that draws a string in a font: size, style, colour, an outline, rich text (colour and
// bold runs, inline sprite glyphs) and a limit on the visible characters for type-writer reveals. It
// measures itself through the font's metrics, so layouts can size boxes to it; with word wrapping on,
// its preferred height is measured at its current width.

#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class FontAsset;

class Text : public Graphic, public ILayoutElement {
public:
    enum FontStyle : int { Normal = 0, Bold = 1, Italic = 2 }; // flags

    Text();

    // Content.
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    bool GetRichText() const { return _richText; }
    void SetRichText(bool enabled);
    const RichText& GetParsed() const { return _parsed; }
    // Visible characters of the parsed text (see RichText::GetCharacterCount).
    int GetCharacterCount() const { return _parsed.GetCharacterCount(); }
    // How many of them are drawn; unlimited by default. Negative counts as 0.
    int GetMaxVisibleCharacters() const { return _maxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count) { _maxVisibleCharacters = count < 0 ? 0 : count; }

    // Font.
    std::shared_ptr<const FontAsset> GetFont() const; // the default font when none is set
    void SetFont(std::shared_ptr<const FontAsset> font) {
        LayoutRebuilder::SetLayoutValue(*this, _font, std::move(font));
    }
    float GetFontSize() const { return _fontSize; }
    void SetFontSize(float size); // must be positive (std::invalid_argument)
    int GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(int style) { LayoutRebuilder::SetLayoutValue(*this, _fontStyle, style); }
    bool IsBold() const { return (_fontStyle & Bold) != 0; }
    void SetBold(bool bold) { SetFontStyle(bold ? (_fontStyle | Bold) : (_fontStyle & ~Bold)); }
    float GetOutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width) { _outlineWidth = width < 0.0f ? 0.0f : width; }
    Colour GetOutlineColour() const { return _outlineColour; }
    void SetOutlineColour(Colour colour) { _outlineColour = colour; }

    // Placement of the text in its rectangle.
    TextAnchor GetAlignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool GetWordWrapping() const { return _wordWrapping; }
    void SetWordWrapping(bool enabled) { LayoutRebuilder::SetLayoutValue(*this, _wordWrapping, enabled); }

    // Measuring. Lines are broken at newlines and, when wrapWidth > 0, at spaces (or inside a word
    // longer than the line) so that no line is wider than wrapWidth.
    std::vector<float> MeasureLineWidths(float wrapWidth) const;
    float GetLineHeight() const;
    float GetPreferredWidth() const override;  // the widest line, unwrapped
    float GetPreferredHeight() const override; // lines x line height, wrapped at the current width

private:
    std::string _text;
    RichText _parsed;
    bool _richText = true;
    int _maxVisibleCharacters = INT_MAX;
    std::shared_ptr<const FontAsset> _font;
    float _fontSize = 36.0f;
    int _fontStyle = Normal;
    float _outlineWidth = 0.0f;
    Colour _outlineColour = Colour::Black();
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wordWrapping = true;
};

} // namespace Engine
