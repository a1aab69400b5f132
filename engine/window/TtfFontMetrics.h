#pragma once
// The text layer's font metrics from the real font: advances and line height measured once at a
// reference size and scaled linearly, so that layout does not depend on the size a text is drawn at.

#include <memory>
#include <unordered_map>

#include "engine/ui/IFontMetrics.h"

namespace Engine {

class TtfFont;

class TtfFontMetrics final : public IFontMetrics {
public:
    static constexpr int kReferenceSize = 128; // pixels

    // `font` must be valid.
    explicit TtfFontMetrics(std::shared_ptr<TtfFont> font);

    // Makes the built-in font, measured by these metrics, the text layer's default font "Arial".
    // Undo with FontAsset::SetDefault(nullptr) before the font library shuts down.
    static void InstallDefault(std::shared_ptr<TtfFont> font);

    float GetAdvance(char32_t codePoint, float fontSize, bool bold) const override;
    float GetLineHeight(float fontSize) const override;

private:
    std::shared_ptr<TtfFont> _font;
    float _lineSkip = 0.0f;                                   // at the reference size
    mutable std::unordered_map<char32_t, float> _advances[2]; // regular, bold; at the reference size
};

} // namespace Engine
