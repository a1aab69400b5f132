/*
 * Loads an ordered list of scene names from a JSON file and answers position questions about it.
 * Read passes the text through the record to the checking constructor and turns each failure on
 * the way into a logged error and an empty order. Both lookups scan the names from the front.
 */
#include "engine/scene/BuildSceneOrder.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"

namespace Engine {
namespace {

struct BuildScenesFile {
    std::vector<std::string> scenes;
    ROOSTEL_RECORD(BuildScenesFile, scenes)
};

} // namespace

BuildSceneOrder::BuildSceneOrder(std::vector<std::string> names) : _names(std::move(names)) {
    for (auto it = _names.begin(); it != _names.end(); ++it) {
        if (it->empty()) throw std::invalid_argument("A scene of the build has no name");
        // Searches only the names before this one, so a result equal to the current position means
        // no duplicate. With A, B, A the third search stops at index 0 and the constructor throws.
        if (std::find(_names.begin(), it, *it) != it)
            throw std::invalid_argument("The scene \"" + *it + "\" is listed twice in the build");
    }
}

BuildSceneOrder BuildSceneOrder::Read(const std::filesystem::path& file) {
    const std::string source = "The build's scene order " + file.string();
    const std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        Log::Error(source + " cannot be read");
        return {};
    }
    std::string error;
    std::optional<BuildScenesFile> record = Json::FromJson<BuildScenesFile>(*text, &error);
    if (!record) {
        Log::Error(source + " is not a list of scenes: " + error);
        return {};
    }
    if (record->scenes.empty()) {
        Log::Error(source + " lists no scene");
        return {};
    }
    try {
        return BuildSceneOrder(std::move(record->scenes));
    } catch (const std::invalid_argument& refused) {
        Log::Error(source + ": " + refused.what());
        return {};
    }
}

std::optional<std::size_t> BuildSceneOrder::GetBuildIndex(std::string_view name) const {
    const auto found = std::find(_names.begin(), _names.end(), name);
    if (found == _names.end()) return std::nullopt;
    return static_cast<std::size_t>(found - _names.begin());
}

std::optional<std::string> BuildSceneOrder::GetNameAfter(std::string_view name) const {
    const std::optional<std::size_t> index = GetBuildIndex(name);
    // Of two names the second has index 1, and 1 + 1 reaches the size, so nothing follows it.
    if (!index || *index + 1 >= _names.size()) return std::nullopt;
    return _names[*index + 1];
}

} // namespace Engine
