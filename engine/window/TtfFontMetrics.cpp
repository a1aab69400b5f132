/*
 * Measures glyphs on the reference-size face and scales the results to the size asked for.
 * Advances are cached per weight on first use; the line skip is read once, in the constructor.
 */
#include "engine/window/TtfFontMetrics.h"

#include <SDL_ttf.h>

#include "engine/ui/FontAsset.h"
#include "engine/window/TtfFont.h"

namespace Engine {

TtfFontMetrics::TtfFontMetrics(std::shared_ptr<TtfFont> font) : _font(std::move(font)) {
    if (TTF_Font* face = _font->Get(kReferenceSize, false))
        _lineSkip = static_cast<float>(TTF_FontLineSkip(face));
}

float TtfFontMetrics::GetAdvance(char32_t codePoint, float fontSize, bool bold) const {
    auto& cache = _advances[bold ? 1 : 0];
    auto it = cache.find(codePoint);
    if (it == cache.end()) {
        int advance = 0;
        TTF_Font* face = _font->Get(kReferenceSize, bold);
        if (face && TTF_GlyphMetrics32(face, static_cast<Uint32>(codePoint), nullptr, nullptr, nullptr,
                                       nullptr, &advance) != 0) {
            advance = 0;
        }
        // A glyph that could not be measured is cached too, with advance 0.
        it = cache.emplace(codePoint, static_cast<float>(advance)).first;
    }
    // An advance of 64 at the reference size of 128 becomes 16 at font size 32.
    return it->second * fontSize / static_cast<float>(kReferenceSize);
}

void TtfFontMetrics::InstallDefault(std::shared_ptr<TtfFont> font) {
    FontAsset::SetDefault(
        std::make_shared<FontAsset>("Arial", std::make_shared<TtfFontMetrics>(std::move(font))));
}

// Stays 0 at every size if the constructor got no face.
float TtfFontMetrics::GetLineHeight(float fontSize) const {
    return _lineSkip * fontSize / static_cast<float>(kReferenceSize);
}

} // namespace Engine
