#pragma once
// Font metrics read from TrueType files (the advance widths and the line spacing the font declares),
// so that texts measure as the real font draws them. A bold face may come from a second file; without
// one, bold text measures as regular.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/IFontMetrics.h"

namespace Engine {

class TrueTypeFontMetrics final : public IFontMetrics {
public:
    // A file that cannot be read or is not a TrueType font is logged and answered with nullptr.
    static std::shared_ptr<const TrueTypeFontMetrics> Load(const std::filesystem::path& regular,
                                                           const std::filesystem::path& bold = {});

    float GetAdvance(char32_t codePoint, float fontSize, bool bold) const override;
    float GetLineHeight(float fontSize) const override;

private:
    struct Face {
        std::string data;
        float unitsPerEm = 0.0f;
        float lineSpacing = 0.0f; // ascender - descender + line gap, in font units
        std::uint32_t hmtx = 0;
        std::uint16_t hMetricCount = 0;
        std::uint32_t cmap = 0; // offset of the chosen character map subtable
        std::uint16_t cmapFormat = 0;
        std::uint16_t GlyphOf(char32_t codePoint) const;
        float AdvanceOf(std::uint16_t glyph) const; // font units
    };

    static Face Parse(std::string data); // throws std::out_of_range for a file that is no usable font
    static std::optional<Face> LoadFace(const std::filesystem::path& path);
    TrueTypeFontMetrics(Face regular, std::optional<Face> bold);

    Face _regular;
    std::optional<Face> _bold;
};

} // namespace Engine
