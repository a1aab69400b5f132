/*
 * Reads glyph advances and line spacing straight from the bytes of a TrueType file. Load reads a
 * regular and an optional bold face; Parse checks the tables that are needed and records their
 * offsets, and the bytes stay in the Face for later lookups. GetAdvance then goes from code point
 * to glyph to advance in font units, and scales by font size over units per em. Parse errors
 * travel as std::out_of_range, which LoadFace turns into a log entry and no face.
 */
#include "engine/ui/TrueTypeFontMetrics.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace Engine {
namespace {

// Big-endian reads that throw on a read past the end, so a truncated or hostile file cannot be read
// out of bounds.
std::uint32_t Read(const std::string& data, std::size_t offset, int bytes) {
    if (offset + static_cast<std::size_t>(bytes) > data.size()) throw std::out_of_range("truncated font");
    std::uint32_t value = 0;
    // Bytes 0x01 0x02 give 0x0102, or 258. The cast to unsigned char stops bytes of 0x80 and above
    // from being sign-extended into the higher bits.
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<unsigned char>(data[offset + static_cast<std::size_t>(i)]);
    return value;
}
std::uint16_t U16(const std::string& data, std::size_t offset) {
    return static_cast<std::uint16_t>(Read(data, offset, 2));
}
std::int16_t I16(const std::string& data, std::size_t offset) {
    // Same bits read as signed: 0xFF38 becomes -200, as needed for descents.
    return static_cast<std::int16_t>(U16(data, offset));
}
std::uint32_t U32(const std::string& data, std::size_t offset) {
    return Read(data, offset, 4);
}

// Returns the table's offset from the start of the file. The tag must have exactly four
// characters, as it is compared with a four-byte field.
std::uint32_t FindTable(const std::string& data, const char* tag) {
    std::uint16_t tables = U16(data, 4);
    for (std::uint16_t i = 0; i < tables; ++i) {
        // The directory's 16-byte records follow a 12-byte header, so the third one (i = 2) starts
        // at 44.
        std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
        if (record + 4 <= data.size() && data.compare(record, 4, tag) == 0) return U32(data, record + 8);
    }
    throw std::out_of_range(std::string("no ") + tag + " table");
}

} // namespace

TrueTypeFontMetrics::Face TrueTypeFontMetrics::Parse(std::string data) {
    TrueTypeFontMetrics::Face face;
    face.data = std::move(data);
    // Refers to the face's own bytes, because data has just been moved from.
    const std::string& d = face.data;
    std::uint32_t version = U32(d, 0);
    if (version != 0x00010000 && version != 0x74727565) throw std::out_of_range("not a TrueType font");
    std::uint32_t head = FindTable(d, "head");
    std::uint32_t hhea = FindTable(d, "hhea");
    face.hmtx = FindTable(d, "hmtx");
    std::uint32_t cmap = FindTable(d, "cmap");
    face.unitsPerEm = U16(d, head + 18);
    // Advances and line heights are divided by this, so zero must not get through.
    if (face.unitsPerEm <= 0.0f) throw std::out_of_range("no units per em");
    // Ascender minus descender plus line gap. The descender is normally negative, so 900, -300 and
    // 0 add up to 1200.
    face.lineSpacing = static_cast<float>(I16(d, hhea + 4) - I16(d, hhea + 6) + I16(d, hhea + 8));
    face.hMetricCount = U16(d, hhea + 34);
    // AdvanceOf falls back to the last entry, so there must be at least one.
    if (face.hMetricCount == 0) throw std::out_of_range("no horizontal metrics");

    // The Unicode map: the full-range one (format 12) when there is one, else the basic one (format 4).
    std::uint16_t maps = U16(d, cmap + 2);
    for (std::uint16_t i = 0; i < maps; ++i) {
        std::size_t record = cmap + 4 + 8 * static_cast<std::size_t>(i);
        std::uint16_t platform = U16(d, record), encoding = U16(d, record + 2);
        bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) continue;
        // The record's offset counts from the start of the cmap table; adding cmap makes it a file
        // offset like the others.
        std::uint32_t subtable = cmap + U32(d, record + 4);
        std::uint16_t format = U16(d, subtable);
        // Makes the choice independent of record order: a format 4 map never replaces a format 12
        // map already found.
        if (format == 12 || (format == 4 && face.cmapFormat != 12)) {
            face.cmap = subtable;
            face.cmapFormat = format;
        }
    }
    if (face.cmapFormat == 0) throw std::out_of_range("no Unicode character map");
    return face;
}

std::optional<TrueTypeFontMetrics::Face> TrueTypeFontMetrics::LoadFace(const std::filesystem::path& path) {
    auto data = Files::ReadText(path);
    if (!data) {
        Log::Error("Font file cannot be read: " + path.string());
        return std::nullopt;
    }
    try {
        return Parse(std::move(*data));
    } catch (const std::out_of_range& error) {
        // Parse throws the same exception type for truncated data and for missing tables, so this
        // one handler covers both.
        Log::Error("Font file " + path.string() + " is not usable: " + error.what());
        return std::nullopt;
    }
}

// Returns 0, the missing glyph, for a code point the map does not cover.
std::uint16_t TrueTypeFontMetrics::Face::GlyphOf(char32_t codePoint) const {
    try {
        if (cmapFormat == 12) {
            std::uint32_t groups = U32(data, cmap + 12);
            for (std::uint32_t i = 0; i < groups; ++i) {
                std::size_t group = cmap + 16 + 12 * static_cast<std::size_t>(i);
                std::uint32_t start = U32(data, group), end = U32(data, group + 4);
                if (codePoint >= start && codePoint <= end) {
                    // Glyphs run in step with code points inside a group: if it starts at 0x4E00
                    // with glyph 500, 0x4E05 is glyph 505.
                    return static_cast<std::uint16_t>(U32(data, group + 8) + (codePoint - start));
                }
            }
            return 0;
        }
        // Format 4 stores 16-bit code points, so anything above cannot be in it.
        if (codePoint > 0xFFFF) return 0;
        // The file stores twice the segment count.
        std::uint16_t segments = U16(data, cmap + 6) / 2;
        std::size_t ends = cmap + 14;
        // The extra 2 skips a padding word between the end codes and the start codes.
        std::size_t starts = ends + 2 * static_cast<std::size_t>(segments) + 2;
        std::size_t deltas = starts + 2 * static_cast<std::size_t>(segments);
        std::size_t rangeOffsets = deltas + 2 * static_cast<std::size_t>(segments);
        for (std::uint16_t i = 0; i < segments; ++i) {
            std::size_t at = 2 * static_cast<std::size_t>(i);
            // Segments are sorted by end code, so the first one that reaches the code point is the
            // only one that can hold it. If it starts later, the code point lies in a gap.
            if (codePoint > U16(data, ends + at)) continue;
            std::uint16_t start = U16(data, starts + at);
            if (codePoint < start) return 0;
            std::uint16_t delta = U16(data, deltas + at);
            std::uint16_t rangeOffset = U16(data, rangeOffsets + at);
            // The sum wraps at 65536, which is how a delta lowers a number: code point 65 with
            // delta 65500 gives glyph 29.
            if (rangeOffset == 0) return static_cast<std::uint16_t>(codePoint + delta);
            // The range offset counts bytes from the position of its own word, hence rangeOffsets
            // + at as the base. For segment 1, offset 6 and the fourth code point, that is 2 + 6 +
            // 6 = 14 bytes past rangeOffsets.
            std::size_t glyphAt = rangeOffsets + at + rangeOffset + 2 * (codePoint - start);
            std::uint16_t glyph = U16(data, glyphAt);
            // A stored 0 means missing and must stay 0, so the delta is added only to real glyphs.
            return glyph == 0 ? 0 : static_cast<std::uint16_t>(glyph + delta);
        }
    } catch (const std::out_of_range&) {
        // a damaged map reads as a missing glyph
    }
    return 0;
}

float TrueTypeFontMetrics::Face::AdvanceOf(std::uint16_t glyph) const {
    // Glyphs past the last full entry share its advance: with 3 entries, glyph 10 uses entry 2.
    // Monospaced fonts rely on this.
    std::uint16_t index = glyph < hMetricCount ? glyph : static_cast<std::uint16_t>(hMetricCount - 1);
    try {
        // Entries are 4 bytes, the advance followed by a side bearing that is not used here.
        return U16(data, hmtx + 4 * static_cast<std::size_t>(index));
    } catch (const std::out_of_range&) {
        return 0.0f;
    }
}

std::shared_ptr<const TrueTypeFontMetrics> TrueTypeFontMetrics::Load(const std::filesystem::path& regular,
                                                                     const std::filesystem::path& bold) {
    auto regularFace = LoadFace(regular);
    if (!regularFace) return nullptr;
    std::optional<Face> boldFace;
    if (!bold.empty()) {
        boldFace = LoadFace(bold);
        // A bold file that was asked for but fails makes the whole load fail; only an empty path
        // means doing without one.
        if (!boldFace) return nullptr;
    }
    return std::shared_ptr<const TrueTypeFontMetrics>(
        new TrueTypeFontMetrics(std::move(*regularFace), std::move(boldFace)));
}

TrueTypeFontMetrics::TrueTypeFontMetrics(Face regular, std::optional<Face> bold)
    : _regular(std::move(regular)), _bold(std::move(bold)) {}

float TrueTypeFontMetrics::GetAdvance(char32_t codePoint, float fontSize, bool bold) const {
    // Without a bold face, bold text is measured with the regular one.
    const Face& face = bold && _bold ? *_bold : _regular;
    // An advance of 600 in a 1000-unit face at size 36 gives 21.6. A code point the face lacks
    // gets glyph 0's advance.
    return face.AdvanceOf(face.GlyphOf(codePoint)) / face.unitsPerEm * fontSize;
}

float TrueTypeFontMetrics::GetLineHeight(float fontSize) const {
    // Taken from the regular face for bold text as well, so bold runs do not change the line
    // height. A spacing of 1200 in 1000 units at size 36 gives 43.2.
    return _regular.lineSpacing / _regular.unitsPerEm * fontSize;
}

} // namespace Engine
