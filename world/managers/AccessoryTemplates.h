#pragma once
// The project's accessory templates, by template name, with the loader that builds them; the
// project-wide installer binds one under the id "AccessoryTemplates".

#include <string>
#include <vector>

namespace Engine {
class TemplateLoader;
}

namespace Quillmere {

struct AccessoryTemplates {
    static constexpr const char* Folder = "Accessories/";

    Engine::TemplateLoader* loader = nullptr;
    std::vector<std::string> names; // "Accessories/_X015": each root is named by its accessory id
};

} // namespace Quillmere
