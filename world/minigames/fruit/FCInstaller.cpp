/*
 * Wires the fruit-cutting scene: its own factories for fruit, halves and trails around the
 * bindings it shares with the dropper, which here get FruitLauncher as the spawner and
 * "numFruitToCut" for the level data.
 */
#include "world/minigames/fruit/FCInstaller.h"

#include "world/minigames/fruit/Blade.h"
#include "world/minigames/fruit/FruitGameInstaller.h"
#include "world/minigames/fruit/FruitLauncher.h"

namespace Quillmere {

void FCInstaller::InstallBindings(Engine::Container& c) {
    c.BindFactory<Fruit::Factory>(FruitTemplate).WithObjectName("Fruit");
    FruitGameInstaller::BindGame<FruitLauncher>(c, FruitLevelData(LevelResource, "numFruitToCut"),
                                                SplatTemplate);
    c.BindFactory<CutFruit::Factory>(CutFruitTemplate).WithObjectName("CutFruit");
    c.BindFactory<BladeTrail::Factory>(BladeTrailTemplate).WithObjectName("BladeTrail");
}

} // namespace Quillmere
