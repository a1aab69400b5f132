#pragma once
// The composition of the fruit-cutter scene ("FruitNinja"): its pixel-sized physics, the fruit, splat,
// cut-fruit and trail factories, the game flow (started on the scene's first tick), the scene's
// launcher, counters and panel, and a content catalogue and bundle manager of its own.

namespace Engine {
class Container;
}

namespace Quillmere {

class FCInstaller {
public:
    static constexpr const char* SceneName = "FruitNinja";
    static constexpr const char* LevelResource = "FNGameData";
    static constexpr const char* FruitTemplate = "Minigames/Fruit";
    static constexpr const char* CutFruitTemplate = "Minigames/CutFruit";
    static constexpr const char* SplatTemplate = "Minigames/Splat";
    static constexpr const char* BladeTrailTemplate = "Minigames/BladeTrail";

    static void InstallBindings(Engine::Container& c);
};

} // namespace Quillmere
