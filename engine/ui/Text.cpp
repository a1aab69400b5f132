/*
 * Keeps a string with its parsed runs and measures them for layout. Setters that affect the size
 * go through LayoutRebuilder, so boxes fitted to the text are measured again. The preferred width
 * and height both come from MeasureLineWidths, which breaks the runs into lines using the font's
 * advances. _parsed must be rebuilt whenever _text or _richText changes, since measuring reads
 * only the runs.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/FontAsset.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Text::Text() {
    SetColour(Colour::Black());
}

void Text::SetText(std::string text) {
    if (text == _text) return; // a label set to the same words every frame measures the same
    _text = std::move(text);
    _parsed = _richText ? RichText::Parse(_text) : RichText::Plain(_text);
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void Text::SetRichText(bool enabled) {
    if (enabled == _richText) return;
    _richText = enabled;
    _parsed = _richText ? RichText::Parse(_text) : RichText::Plain(_text);
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

std::shared_ptr<const FontAsset> Text::GetFont() const {
    return _font ? _font : FontAsset::GetDefault();
}

void Text::SetFontSize(float size) {
    // Written as a negation so that NaN is refused as well.
    if (!(size > 0.0f)) throw std::invalid_argument("Font size must be positive");
    LayoutRebuilder::SetLayoutValue(*this, _fontSize, size);
}

float Text::GetLineHeight() const {
    return GetFont()->GetMetrics().GetLineHeight(_fontSize);
}

// Greedy line breaking in one pass. With advances of 1 and a wrap width of 5, "ab cdef" overflows
// at e: the line closes at 2, the width before the space, and "cd" is carried over, giving widths
// 2 and 4.
std::vector<float> Text::MeasureLineWidths(float wrapWidth) const {
    const IFontMetrics& metrics = GetFont()->GetMetrics();
    std::vector<float> lines;
    float width = 0.0f;           // the line so far
    float beforeLastSpace = 0.0f; // the line up to its last space
    float afterLastSpace = 0.0f;  // what follows that space
    bool hasSpace = false;
    bool lineOpen = false; // the current line has started (so an empty text has no line)
    // Keeps rounding error from wrapping text in a box exactly as wide as its line.
    constexpr float kSlack = 0.001f;

    auto newLine = [&](float finished, float carried) {
        lines.push_back(finished);
        width = carried;
        afterLastSpace = carried;
        hasSpace = false;
    };
    auto place = [&](float advance, bool isSpace) {
        lineOpen = true;
        if (isSpace) {
            // Spaces never trigger a wrap themselves, and the one broken at counts towards neither
            // line.
            beforeLastSpace = width;
            width += advance;
            afterLastSpace = 0.0f;
            hasSpace = true;
            return;
        }
        // The test for width > 0 lets a glyph wider than the whole line stand alone instead of
        // breaking forever on an empty line.
        if (wrapWidth > 0.0f && width + advance > wrapWidth + kSlack && width > 0.0f) {
            if (hasSpace)
                newLine(beforeLastSpace, afterLastSpace);
            else
                newLine(width, 0.0f);
        }
        width += advance;
        afterLastSpace += advance;
    };

    for (const TextRun& run : _parsed.GetRuns()) {
        if (run.kind == TextRun::Kind::Sprite) {
            place(metrics.GetSpriteGlyphAdvance(_fontSize), false);
            continue;
        }
        bool bold = run.bold || IsBold();
        for (char32_t cp : RichText::DecodeUtf8(run.text)) {
            if (cp == U'\n') {
                newLine(width, 0.0f);
                // A newline opens the next line at once, so "ab\n" measures as two lines, the
                // second of width 0.
                lineOpen = true;
                continue;
            }
            place(metrics.GetAdvance(cp, _fontSize, bold), cp == U' ' || cp == U'\t');
        }
    }
    if (lineOpen) lines.push_back(width);
    return lines;
}

float Text::GetPreferredWidth() const {
    std::vector<float> lines = MeasureLineWidths(0.0f);
    return lines.empty() ? 0.0f : *std::max_element(lines.begin(), lines.end());
}

float Text::GetPreferredHeight() const {
    // Depends on the current width, so the width has to be settled before this height means
    // anything.
    float wrap = _wordWrapping ? GetRectTransform().GetSize().x : 0.0f;
    return static_cast<float>(MeasureLineWidths(wrap).size()) * GetLineHeight();
}

} // namespace Engine
