#pragma once
// Font metrics for the headless build and tests: every character advances by the same fraction of the
// font size, and a line is a fixed multiple of it. Bold does not change the advance.

#include "engine/ui/IFontMetrics.h"

namespace Engine {

class FixedAdvanceFontMetrics final : public IFontMetrics {
public:
    // advance and lineHeight are fractions of the font size.
    explicit FixedAdvanceFontMetrics(float advance = 0.5f, float lineHeight = 1.0f)
        : _advance(advance), _lineHeight(lineHeight) {}

    float GetAdvance(char32_t, float fontSize, bool) const override { return _advance * fontSize; }
    float GetLineHeight(float fontSize) const override { return _lineHeight * fontSize; }

private:
    float _advance;
    float _lineHeight;
};

} // namespace Engine
