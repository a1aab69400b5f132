#pragma once
// The flow of a fruit minigame scene (the cutter and the dropper): on the scene's first tick it reads
// its level data and starts the level "easy" (the counters, the timer, the spawner), then marks the
// panel as ready; every cut or caught fruit counts through the counters. A level that cannot start
// (no data, no level "easy", a name that is no FruitType, a spawner that cannot play) is reported
// once through the panel, which hides without a result.

#include <string>

#include "engine/di/ITickable.h"
#include "world/minigames/fruit/FruitLevelData.h"
#include "world/minigames/fruit/FruitType.h"

namespace Quillmere {

class FruitGamePanel;
class FruitGameUI;
class FruitSpawner;

class FruitGameManager : public Engine::ITickable {
public:
    static constexpr const char* FirstLevel = "easy";

    static auto InjectedMethod() { return &FruitGameManager::InitilizeSpecific; }
    void InitilizeSpecific(FruitLevelData levelData, FruitGameUI& gameUI, FruitSpawner& spawner,
                           FruitGamePanel& panel);

    // The first tick starts the game; later ones do nothing.
    void Tick() override;
    // A cut (cutter) or a catch (dropper) of a kind.
    void FruitScored(FruitType kind);

private:
    void StartGame(const std::string& difficulty);

    FruitLevelData _levelData{"", ""};
    FruitType _fruitTypeNeeded = FruitType::None;
    FruitLevel _currentGameData;
    FruitGameUI* _gameUI = nullptr;
    FruitSpawner* _spawner = nullptr;
    FruitGamePanel* _panel = nullptr;
    bool _started = false;
};

} // namespace Quillmere
