/*
 * Turns the JSON sound list into a checked table and answers lookups by event path. Load reads the
 * file and hands its text to Parse, which stops at the first bad entry and returns no table at
 * all, so callers never see a partly filled one. Entries stay in file order in a vector, with a
 * map from path to position beside it.
 */
#include "engine/device/SoundTable.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "engine/io/Files.h"
#include "engine/io/JsonTreeWriter.h"

namespace Engine {
namespace {

constexpr SoundTable::Group kGroups[] = {SoundTable::Group::Music, SoundTable::Group::SFX,
                                         SoundTable::Group::Birds, SoundTable::Group::Ambience};

// Matches the exact spelling, case included: "SFX" is found, "sfx" is not. A new group must be
// added both to `kGroups` and to GroupName, or it cannot be read from a table.
std::optional<SoundTable::Group> GroupNamed(const std::string& name) {
    for (SoundTable::Group group : kGroups) {
        if (name == SoundTable::GroupName(group)) return group;
    }
    return std::nullopt;
}

// A file name that cannot leave its bundle folder or hide.
bool IsSoundFile(const std::string& file) {
    // The folder part allows no dot, which rules out "../", and the name may not start with one.
    // The extension must be lower case: "music/theme.ogg" passes, "music/theme.OGG" does not.
    static const std::regex kFile("[A-Za-z0-9_-]+/[A-Za-z0-9_-][A-Za-z0-9_.-]*\\.(wav|ogg)");
    return std::regex_match(file, kFile);
}

} // namespace

const char* SoundTable::GroupName(Group group) {
    switch (group) {
    case Group::Music:
        return "Music";
    case Group::SFX:
        return "SFX";
    case Group::Birds:
        return "Birds";
    case Group::Ambience:
        return "Ambience";
    }
    return "";
}

std::optional<SoundTable> SoundTable::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // check below instead of throwing.
    const Json::Value root = Json::Value::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("Sounds") || !root["Sounds"].is_array()) {
        error = "the sound table is not an object with a \"Sounds\" list";
        return std::nullopt;
    }
    SoundTable table;
    for (std::size_t i = 0; i < root["Sounds"].size(); ++i) {
        const Json::Value& item = root["Sounds"][i];
        const std::string where = "sound " + std::to_string(i);
        // A missing or non-string value reads as an empty string, so the checks below reject it
        // just as they reject an empty one.
        auto field = [&](const char* key) {
            return item.is_object() && item.contains(key) && item[key].is_string()
                       ? item[key].get<std::string>()
                       : std::string();
        };
        Entry entry{field("path"), field("file"), false, Group::SFX};
        if (entry.path.empty()) {
            error = where + " has no path";
            return std::nullopt;
        }
        if (!IsSoundFile(entry.file)) {
            error = where + " (" + entry.path + ") names no .wav or .ogg file in a bundle folder: \"" +
                    entry.file + "\"";
            return std::nullopt;
        }
        if (item.contains("loop")) {
            if (!item["loop"].is_boolean()) {
                error = where + " (" + entry.path + ") has a \"loop\" that is not true or false";
                return std::nullopt;
            }
            entry.loop = item["loop"].get<bool>();
        }
        auto group = GroupNamed(field("group"));
        if (!group) {
            error = where + " (" + entry.path + ") has no group of Music, SFX, Birds and Ambience";
            return std::nullopt;
        }
        entry.group = *group;
        // The index is taken before the entry is appended, so it equals the position the entry
        // gets: the first is 0, the second 1. Keep this pair of steps together, since Find relies
        // on it.
        if (!table._byPath.emplace(entry.path, table._entries.size()).second) {
            error = where + " repeats the path " + entry.path;
            return std::nullopt;
        }
        table._entries.push_back(std::move(entry));
    }
    return table;
}

std::optional<SoundTable> SoundTable::Load(const std::filesystem::path& file, std::string& error) {
    auto text = Files::ReadText(file);
    if (!text) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    auto table = Parse(*text, error);
    if (!table) error = file.filename().string() + ": " + error;
    return table;
}

// The pointer refers into the table's own vector, so it must not outlive the table.
const SoundTable::Entry* SoundTable::Find(std::string_view path) const {
    auto found = _byPath.find(path);
    return found == _byPath.end() ? nullptr : &_entries[found->second];
}

// "Effects/Click.wav" gives "effects". Without a slash the whole name is lowered and returned.
std::string SoundTable::BundleOf(const std::string& file) {
    std::string bundle = file.substr(0, file.find('/'));
    std::transform(bundle.begin(), bundle.end(), bundle.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return bundle;
}

// Case is kept and only the last extension goes: "effects/Door.old.wav" gives "Door.old".
std::string SoundTable::AssetOf(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

} // namespace Engine
