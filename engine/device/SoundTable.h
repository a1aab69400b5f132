#pragma once
// The sound events the content defines: each event path ("UI/Button_Press", the location the game plays,
// without "event:/") names its sound file in the packed content ("effects/UI_Button_Press.wav": the
// sound bundle's folder and the file in it), whether it loops or plays once, and its volume group.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SoundTable {
public:
    enum class Group { Music, SFX, Birds, Ambience };
    struct Entry {
        std::string path;
        std::string file; // "<bundle folder>/<name>.wav" or ".ogg"
        bool loop = false;
        Group group = Group::SFX;
    };

    // Reading {"Sounds": [{"path", "file", "loop", "group"}, ...]}. Nothing, with `error` naming the
    // entry, for text that is not such a table: an entry without a path, a file that is not a WAV or
    // OGG file in one folder, a group other than "Music", "SFX", "Birds" and "Ambience", a path twice.
    static std::optional<SoundTable> Parse(std::string_view text, std::string& error);
    static std::optional<SoundTable> Load(const std::filesystem::path& file, std::string& error);

    // Lookups.
    const Entry* Find(std::string_view path) const;                // null when the table has no such event
    const std::vector<Entry>& Entries() const { return _entries; } // in the table's order
    static const char* GroupName(Group group);

    // The packed content's name of a file: its bundle (the folder, in lower case) and its asset name
    // (the file name without its extension).
    static std::string BundleOf(const std::string& file);
    static std::string AssetOf(const std::string& file);

private:
    std::vector<Entry> _entries;
    std::map<std::string, std::size_t, std::less<>> _byPath;
};

} // namespace Engine
