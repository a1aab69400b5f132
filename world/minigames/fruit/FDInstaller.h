#pragma once
// The composition of the fruit-dropper scene ("FruitDropper"): its pixel-sized physics, the fruit and
// splat factories, the game flow (started on the scene's first tick), the scene's dropper, counters
// and panel, and a content catalogue and bundle manager of its own.

namespace Engine {
class Container;
}

namespace Quillmere {

class FDInstaller {
public:
    static constexpr const char* SceneName = "FruitDropper";
    static constexpr const char* LevelResource = "FDGameData";
    static constexpr const char* FruitTemplate = "Minigames/DroppedFruit";
    static constexpr const char* SplatTemplate = "Minigames/Splat";

    static void InstallBindings(Engine::Container& c);
};

} // namespace Quillmere
