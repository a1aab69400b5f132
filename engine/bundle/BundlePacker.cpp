/*
 * Reads source folders into bundle entries, encodes them and writes the results in one go at the
 * end. PackAll calls CollectFolder for each bundle folder, which picks an asset kind from the file
 * name's ending and hands sprite atlas folders to CollectAtlas. Encoded bundles wait in memory
 * until all folders have succeeded, so a bad source file stops the run before anything is written.
 * Children are handled in sorted order, which keeps bundle bytes and hashes the same from run to
 * run.
 */
#include "engine/bundle/BundlePacker.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/bundle/BundleCaches.h"
#include "engine/io/Files.h"

namespace Engine {
namespace {

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // Inserting an empty file sets the fail bit on the string stream, but str() still gives an
    // empty string, so an empty file counts as read.
    bytes << in.rdbuf();
    return bytes.str();
}

// The text must be longer than the suffix. What remains after cutting the suffix off is then at
// least one character, as BundleFile::Write demands of a name.
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Changes ASCII letters only and keeps the length, so positions found in the lowered text also fit
// the original.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

struct Rule {
    std::string_view suffix;
    BundleAssetKind kind;
};

// Longer suffixes first, so that "x.mat.json" is a material and not a text.
constexpr Rule FileRules[] = {
    {".texture.png", BundleAssetKind::Texture},
    {".texture.jpg", BundleAssetKind::Texture},
    {".mat.json", BundleAssetKind::Material},
    {".controller.json", BundleAssetKind::AnimatorController},
    {".png", BundleAssetKind::Sprite},
    {".jpg", BundleAssetKind::Sprite},
    {".jpeg", BundleAssetKind::Sprite},
    {".txt", BundleAssetKind::Text},
    {".json", BundleAssetKind::Text},
    {".csv", BundleAssetKind::Text},
    {".xml", BundleAssetKind::Text},
    {".bytes", BundleAssetKind::Text},
    {".ttf", BundleAssetKind::Font},
    {".otf", BundleAssetKind::Font},
    {".wav", BundleAssetKind::AudioClip},
    {".ogg", BundleAssetKind::AudioClip},
    {".mp3", BundleAssetKind::AudioClip},
};
constexpr std::string_view AtlasSuffix = ".spriteatlas";

// The file system lists entries in no promised order, hence the sort. The iterator is made without
// an error code, so a folder that cannot be opened throws instead of filling in an error text.
std::vector<std::filesystem::path> SortedChildren(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> children;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with('.')) continue; // editor and system files
        children.push_back(entry.path());
    }
    std::sort(children.begin(), children.end());
    return children;
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Packs the images of one folder into a single atlas entry. The entry is assigned only at the end,
// so on failure the caller's entry is untouched.
bool CollectAtlas(const std::filesystem::path& folder, const std::string& name, BundleEntry& entry,
                  std::string* error) {
    std::vector<std::pair<std::string, std::string>> sprites;
    std::set<std::string> names;
    for (const auto& path : SortedChildren(folder)) {
        const std::string file = Lower(path.filename().string());
        std::size_t dot = file.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : file.substr(dot);
        // A subfolder is refused even if its name ends like an image, and a name without a dot
        // gets an empty extension and is refused too.
        if (!std::filesystem::is_regular_file(path) ||
            (extension != ".png" && extension != ".jpg" && extension != ".jpeg")) {
            return Fail(error, "sprite atlas " + folder.string() +
                                   " holds something other than images: " + path.string());
        }
        // The position comes from the lowered name but cuts the original, so the case survives:
        // "Bird.PNG" has its dot at 4 and gives "Bird". "Bird.png" beside "Bird.jpg" would give
        // that name twice and fails.
        std::string spriteName = path.filename().string().substr(0, dot);
        if (!names.insert(spriteName).second)
            return Fail(error, "duplicate sprite " + spriteName + " in " + folder.string());
        auto bytes = ReadBytes(path);
        if (!bytes) return Fail(error, "cannot read " + path.string());
        sprites.emplace_back(std::move(spriteName), std::move(*bytes));
    }
    entry = BundleEntry{name, BundleAssetKind::SpriteAtlas, EncodeSpriteAtlasPayload(sprites)};
    return true;
}

} // namespace

std::optional<std::vector<BundleEntry>> BundlePacker::CollectFolder(const std::filesystem::path& folder,
                                                                    std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Fail(error, folder.string() + " is not a folder");
        return std::nullopt;
    }
    std::vector<BundleEntry> entries;
    std::set<std::string> names;
    for (const auto& path : SortedChildren(folder)) {
        const std::string file = path.filename().string();
        const std::string lower = Lower(file);
        BundleEntry entry;
        if (std::filesystem::is_directory(path)) {
            if (!EndsWith(lower, AtlasSuffix)) {
                Fail(error,
                     "unexpected folder " + path.string() + " (only NAME.spriteatlas folders are packed)");
                return std::nullopt;
            }
            // The ending is matched without regard to case, while the asset name keeps its own:
            // "Birds.spriteatlas" has 17 characters, less 12 for the suffix, which leaves "Birds".
            if (!CollectAtlas(path, file.substr(0, file.size() - AtlasSuffix.size()), entry, error))
                return std::nullopt;
        } else {
            const Rule* rule = nullptr;
            // The first match wins, so the order of the table decides the kind. "leaf.texture.png"
            // stops at ".texture.png" and becomes a texture named "leaf"; had ".png" come first,
            // it would be a sprite named "leaf.texture".
            for (const Rule& candidate : FileRules) {
                if (EndsWith(lower, candidate.suffix)) {
                    rule = &candidate;
                    break;
                }
            }
            if (!rule) {
                Fail(error, "unsupported file type: " + path.string());
                return std::nullopt;
            }
            auto bytes = ReadBytes(path);
            if (!bytes) {
                Fail(error, "cannot read " + path.string());
                return std::nullopt;
            }
            entry =
                BundleEntry{file.substr(0, file.size() - rule->suffix.size()), rule->kind, std::move(*bytes)};
        }
        // Names are unique across kinds, atlases included, so "a.png" and "a.txt" cannot share a
        // folder. Checking here gives a readable error where BundleFile::Write would throw.
        if (!names.insert(entry.name).second) {
            Fail(error, "two files in " + folder.string() + " give the asset name " + entry.name);
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<AssetBundleManifest::Listing> BundlePacker::PackAll(const std::filesystem::path& sourceRoot,
                                                                  const std::filesystem::path& output,
                                                                  const std::string& manifestName,
                                                                  std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(sourceRoot, ec)) {
        Fail(error, sourceRoot.string() + " is not a folder");
        return std::nullopt;
    }
    if (!BundleCaches::IsSafeBundleName(manifestName)) {
        Fail(error, "unsafe manifest name " + manifestName);
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> files; // bundle id, bundle bytes
    AssetBundleManifest::Listing listing;
    for (const auto& folder : SortedChildren(sourceRoot)) {
        // Loose files directly under the root are passed over, unlike unknown files inside a
        // bundle folder, which fail the run.
        if (!std::filesystem::is_directory(folder)) continue;
        const std::string id = Lower(folder.filename().string());
        // The manifest is written to the same output folder, so a bundle must not take its name.
        // Comparing in lower case also rules out "android" beside "Android", which would be one
        // file on a file system that ignores case.
        if (!BundleCaches::IsSafeBundleName(id) || id == Lower(manifestName)) {
            Fail(error, "bundle folder name " + folder.filename().string() + " is not a usable bundle id");
            return std::nullopt;
        }
        auto entries = CollectFolder(folder, error);
        if (!entries) return std::nullopt;
        std::string bytes = BundleFile::Write(*entries);
        // Write has just produced a full header, so the hash is there to be read.
        listing.emplace_back(id, *BundleFile::PeekHash(bytes));
        files.emplace_back(id, std::move(bytes));
    }
    // The listing is encoded once all bundles are in it; the manifest's own bundle does not appear
    // in it.
    const std::vector<BundleEntry> manifest = {
        {ManifestAssetName, BundleAssetKind::BundleManifest, AssetBundleManifest::EncodePayload(listing)}};
    files.emplace_back(manifestName, BundleFile::Write(manifest));
    // The manifest was added last and is therefore written last, after every bundle it lists. A
    // failed write ends the run and leaves the files already written in place.
    for (const auto& [name, bytes] : files) {
        if (!Files::WriteTextAtomic(output / name, bytes)) {
            Fail(error, "cannot write " + (output / name).string());
            return std::nullopt;
        }
    }
    return listing;
}

} // namespace Engine
