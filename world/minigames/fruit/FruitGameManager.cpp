/*
 * Starts the level of a fruit scene and passes scores to the counters. The first Tick calls
 * StartGame, which needs loaded level data and a spawner able to launch before it sets up the
 * counters, the spawner and the panel, in that order. InitilizeSpecific must come first, as it
 * stores the objects these steps use.
 */
#include "world/minigames/fruit/FruitGameManager.h"

#include "world/minigames/fruit/FruitGamePanel.h"
#include "world/minigames/fruit/FruitGameUI.h"
#include "world/minigames/fruit/FruitSpawner.h"

namespace Quillmere {

void FruitGameManager::InitilizeSpecific(FruitLevelData levelData, FruitGameUI& gameUI, FruitSpawner& spawner,
                                         FruitGamePanel& panel) {
    _levelData = std::move(levelData);
    _gameUI = &gameUI;
    _spawner = &spawner;
    _panel = &panel;
}

void FruitGameManager::Tick() {
    if (_started) return;
    // Set before the attempt, so a failed start is not retried on the next tick.
    _started = true;
    StartGame(FirstLevel);
}

void FruitGameManager::StartGame(const std::string& difficulty) {
    auto loaded = _levelData.LoadLevel(difficulty);
    if (auto* cause = std::get_if<std::string>(&loaded)) {
        _panel->LevelFailed(*cause);
        return;
    }
    const std::string cannotLaunch = _spawner->CannotLaunch();
    if (!cannotLaunch.empty()) {
        _panel->LevelFailed(cannotLaunch);
        return;
    }
    auto& start = std::get<FruitLevelData::Start>(loaded);
    _currentGameData = std::move(start.level);
    // Adds to the kinds already needed instead of replacing them.
    _fruitTypeNeeded = _fruitTypeNeeded | start.needed;
    _gameUI->ConfigureUI(_currentGameData.numFruitNeeded, _currentGameData.timeLimit);
    _spawner->StartLaunching(_currentGameData.timeBetweenSpawns, _currentGameData.burstChance);
    _panel->LevelStarted();
}

void FruitGameManager::FruitScored(FruitType kind) {
    // Every scored fruit reaches the counters; the flag tells whether its kind is a needed one.
    _gameUI->UpdateFruitRemaining(SharesKind(kind, _fruitTypeNeeded));
}

} // namespace Quillmere
