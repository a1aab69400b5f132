#pragma once
// The built-in font ("Arial" to the game; the Liberation Sans files on disk) in its regular and bold
// faces, opened once per pixel size. Kerning is off so that a line's width is the sum of its glyph
// advances, as the text layer measures it. Needs a started font library (SdlSession).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

struct _TTF_Font;

namespace Engine {

class TtfFont {
public:
    // The folder of the installed built-in font files.
    static std::filesystem::path DefaultFolder();

    // Opens regular and bold from the folder; on a missing or bad file it logs and IsValid is false.
    explicit TtfFont(const std::filesystem::path& folder = DefaultFolder());
    ~TtfFont();
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    static constexpr std::size_t kMaxOpenFaces = 48; // past this the open faces are closed

    bool IsValid() const { return _valid; }
    // The face at a pixel size (at least 1), opened on first use; null when the font is not valid.
    // Use it at once: a later call may close it.
    _TTF_Font* Get(int pixelSize, bool bold);

private:
    void CloseAll();

    std::string _paths[2]; // regular, bold
    bool _valid = false;
    std::map<std::pair<int, bool>, _TTF_Font*> _open;
};

} // namespace Engine
