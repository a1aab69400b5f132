/*
 * Wires the fruit-dropping scene: a factory for DroppedFruit, then the bindings shared with the
 * cutter, with FruitDropper as the spawner and "numFruitToCatch" for the level data.
 */
#include "world/minigames/fruit/FDInstaller.h"

#include "world/minigames/fruit/FruitDropper.h"
#include "world/minigames/fruit/FruitGameInstaller.h"

namespace Quillmere {

void FDInstaller::InstallBindings(Engine::Container& c) {
    c.BindFactory<DroppedFruit::Factory>(FruitTemplate).WithObjectName("Fruit");
    FruitGameInstaller::BindGame<FruitDropper>(c, FruitLevelData(LevelResource, "numFruitToCatch"),
                                               SplatTemplate);
}

} // namespace Quillmere
