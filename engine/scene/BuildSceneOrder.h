#pragma once
// The build's scenes in their order, as the assets list them in a file of their own:
//
//   {"scenes": ["LoginScene", "MainScene"]}
//
// Answers where a scene stands in the build and which scene follows it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class BuildSceneOrder {
public:
    BuildSceneOrder() = default;
    // Throws std::invalid_argument for an empty name or a name listed twice.
    explicit BuildSceneOrder(std::vector<std::string> names);

    // A file that cannot be read, is not such a list or breaks the rules above is logged as an error
    // and gives an empty order.
    static BuildSceneOrder Read(const std::filesystem::path& file);

    const std::vector<std::string>& GetNames() const { return _names; }
    // Nothing for a scene that is not in the build.
    std::optional<std::size_t> GetBuildIndex(std::string_view name) const;
    // Nothing for the last scene and for a scene that is not in the build.
    std::optional<std::string> GetNameAfter(std::string_view name) const;

private:
    std::vector<std::string> _names;
};

} // namespace Engine
