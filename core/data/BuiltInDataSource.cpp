/*
 * Reads a named JSON text from the resources folder; a name that gives no path or a file that
 * cannot be read ends in a logged error and an empty optional.
 */
#include "core/data/BuiltInDataSource.h"

#include "engine/base/Log.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"

namespace Quillmere {

std::optional<std::string> BuiltInDataSource::LoadResourceText(std::string_view name) {
    // The extension is added here, so callers pass the bare name, such as "MasterData".
    auto path =
        Engine::Files::SafeJoin(Engine::AppFolders::ResourcesPath() / "Data", std::string(name) + ".json");
    if (!path) {
        Engine::Log::Error("Error loading " + std::string(name) + " data blob: not a resource name");
        return std::nullopt;
    }
    auto text = Engine::Files::ReadText(*path);
    if (!text) {
        Engine::Log::Error("Error loading " + std::string(name) + " data blob: " + path->string() +
                           " cannot be read");
        return std::nullopt;
    }
    Engine::Log::Info(std::string(name) + " loaded from resources");
    return text;
}

void BuiltInDataSource::GetTextAssetAsync(std::string_view name,
                                          std::function<void(std::optional<std::string>)> onLoaded) {
    // Runs the callback before returning, so the caller must have its own state ready beforehand.
    // A failed load calls it too, with an empty optional.
    onLoaded(LoadResourceText(name));
}

} // namespace Quillmere
