/*
 * Turns a text's runs into placed glyph boxes in two passes. Build first feeds each character and
 * sprite to a LineBreaker, which gives it an x within its line; only when all lines are known, and
 * with them the block's height, can the second pass align the lines and fix the boxes. Glyphs that
 * take no room stay in the list, marked invisible, so the glyph order follows the text.
 */
#include "engine/window/TextLayout.h"

#include <algorithm>

#include "engine/ui/FontAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

struct Pending {
    TextLayout::Glyph glyph;
    float x = 0.0f; // from the start of its line
    float advance = 0.0f;
};

// Line breaking, step for step the rule of Text::MeasureLineWidths, keeping the glyphs.
class LineBreaker {
public:
    explicit LineBreaker(float wrapWidth) : _wrap(wrapWidth) {}

    // A space never starts a new line itself and may hang over the wrap width; the next glyph that
    // does not fit then breaks there.
    void Place(Pending glyph, bool isSpace) {
        if (isSpace) {
            _lastSpace = _current.size();
            _beforeLastSpace = _width;
            _hasSpace = true;
            Append(std::move(glyph));
            return;
        }
        constexpr float kSlack = 0.001f;
        // The slack absorbs float rounding in the summed advances. Requiring a width above zero
        // lets a glyph wider than the wrap width stand on an empty line instead of leaving blank
        // lines before it.
        if (_wrap > 0.0f && _width + glyph.advance > _wrap + kSlack && _width > 0.0f) {
            // With wrap width 5 and advances of 1, the third b of "aa bbb" overflows: the first
            // line closes at width 2, two b's are carried to x 0 and 1, and the third follows at
            // 2.
            if (_hasSpace) {
                // The line ends before its last space; what follows the space starts the next one.
                std::vector<Pending> carried(_current.begin() + static_cast<std::ptrdiff_t>(_lastSpace) + 1,
                                             _current.end());
                _current.resize(_lastSpace + 1);
                _current.back().glyph.visible = false; // the breaking space takes no room
                Finish(_beforeLastSpace);
                for (Pending& p : carried)
                    Append(std::move(p));
            } else {
                // A word longer than the line has no space to break at, so it is split before this
                // glyph.
                Finish(_width);
            }
        }
        Append(std::move(glyph));
    }

    void NewLine(Pending glyph) {
        glyph.glyph.visible = false;
        glyph.advance = 0.0f;
        Append(std::move(glyph));
        Finish(_width);
        // Finish has just closed the line; opening the next one here makes a text ending in a
        // newline keep an empty last line.
        _open = true;
    }

    std::vector<std::pair<float, std::vector<Pending>>> Done() {
        // An empty text never opened a line and so yields none. The lines are moved out, so this
        // is called once, at the end.
        if (_open) Finish(_width);
        return std::move(_lines);
    }

private:
    void Append(Pending glyph) {
        _open = true;
        glyph.x = _width;
        _width += glyph.advance;
        _current.push_back(std::move(glyph));
    }
    void Finish(float width) {
        // The width is passed in because a line broken at a space is narrower than the sum of its
        // glyphs.
        _lines.emplace_back(width, std::move(_current));
        _current.clear();
        _width = 0.0f;
        _hasSpace = false;
        _open = false;
    }

    float _wrap;
    std::vector<Pending> _current;
    float _width = 0.0f;
    float _beforeLastSpace = 0.0f;
    std::size_t _lastSpace = 0;
    bool _hasSpace = false;
    bool _open = false;
    std::vector<std::pair<float, std::vector<Pending>>> _lines;
};

} // namespace

TextLayout TextLayout::Build(const Text& text) {
    TextLayout layout;
    const IFontMetrics& metrics = text.GetFont()->GetMetrics();
    const float size = text.GetFontSize();
    const Rect rect = text.GetRectTransform().GetRect();
    layout._lineHeight = metrics.GetLineHeight(size);

    // A wrap width of 0 turns wrapping off in the breaker.
    LineBreaker breaker(text.GetWordWrapping() ? rect.width : 0.0f);
    int index = 0; // visible-character count, as the limit counts them
    const int limit = text.GetMaxVisibleCharacters();
    for (const TextRun& run : text.GetParsed().GetRuns()) {
        if (run.kind == TextRun::Kind::Sprite) {
            // Sprites and newlines use up the visible-character limit just as letters do.
            Pending glyph{{&run, 0, {}, index++ < limit}, 0.0f, metrics.GetSpriteGlyphAdvance(size)};
            breaker.Place(std::move(glyph), false);
            continue;
        }
        const bool bold = run.bold || text.IsBold();
        for (char32_t cp : RichText::DecodeUtf8(run.text)) {
            Pending glyph{{&run, cp, {}, index++ < limit}, 0.0f, 0.0f};
            if (cp == U'\n') {
                breaker.NewLine(std::move(glyph));
                continue;
            }
            glyph.advance = metrics.GetAdvance(cp, size, bold);
            breaker.Place(std::move(glyph), cp == U' ' || cp == U'\t');
        }
    }

    auto lines = breaker.Done();
    const float total = static_cast<float>(lines.size()) * layout._lineHeight;
    const int anchor = static_cast<int>(text.GetAlignment());
    // Anchor 5, for example, gives row 1 and column 2: middle right.
    const int row = anchor / 3,
              column = anchor % 3; // rows: upper, middle, lower; columns: left, centre, right
    // With y up, lines are stacked downwards from here. A middle block 40 high around centre 0
    // starts at 20 and ends at -20.
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.Center().y + total * 0.5f : rect.yMin() + total;
    for (auto& [width, glyphs] : lines) {
        float left = column == 0   ? rect.xMin()
                     : column == 1 ? rect.Center().x - width * 0.5f
                                   : rect.xMax() - width;
        float bottom = top - layout._lineHeight;
        layout._lines.push_back({width, {left, bottom, width, layout._lineHeight}});
        for (Pending& p : glyphs) {
            p.glyph.box = {left + p.x, bottom, p.advance, layout._lineHeight};
            // Sprites, whose code point is 0, are exempt and stay visible even without an advance.
            if (p.advance <= 0.0f && p.glyph.codePoint != 0) p.glyph.visible = false;
            layout._glyphs.push_back(p.glyph);
        }
        top = bottom;
    }
    return layout;
}

Rect TextLayout::GetBounds() const {
    if (_lines.empty()) return {};
    // Starting from the first line's box rather than from zero keeps the origin out of the union.
    Vec2 lo = _lines.front().box.Min(), hi = _lines.front().box.Max();
    for (const Line& line : _lines) {
        lo = {std::min(lo.x, line.box.xMin()), std::min(lo.y, line.box.yMin())};
        hi = {std::max(hi.x, line.box.xMax()), std::max(hi.y, line.box.yMax())};
    }
    return Rect::MinMax(lo, hi);
}

} // namespace Engine
