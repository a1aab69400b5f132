#pragma once
// The project's accessory templates, by template name, with the loader that builds them; the
// project-wide installer binds one under the id "AccessoryTemplates".

#include <array>
#include <string>
#include <vector>

namespace Engine {
class TemplateLoader;
}

namespace Quillmere {

struct AccessoryTemplates {
    static constexpr const char* Folder = "Accessories/";
    // The accessories the game ships a template for.
    static constexpr std::array<const char*, 7> GameAccessoryIDs = {"_X015", "_X016", "_X017", "_X018",
                                                                    "_X019", "_X020", "_X026"};

    Engine::TemplateLoader* loader = nullptr;
    std::vector<std::string> names; // "Accessories/_X015": each root is named by its accessory id
};

} // namespace Quillmere
