#pragma once
// Registers the game core's scene components under the type names that templates and scene files use.

namespace Engine {
class ComponentRegistry;
}

namespace Quillmere {

class CoreComponents {
public:
    static void Register(Engine::ComponentRegistry& registry);
};

} // namespace Quillmere
