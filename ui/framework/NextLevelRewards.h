#pragma once
// A preview that drops into view listing the kinds of content the next whole level unlocks, one row a
// kind, and drops out again 10 s after the latest drop in.

#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "ui/framework/LevelUpStub.h"

namespace Engine {
class Animator;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class DataManager;
class LocalisationManager;
class PlayerManager;
class XPBar;

class NextLevelRewards : public Engine::Component {
public:
    static constexpr const char* RewardsPath = "Rewards";
    static constexpr const char* DropInState = "NextLevelDropIn";
    static constexpr const char* DropOutState = "NextLevelDropOut";
    static constexpr float ShowTime = 10.0f;

    Engine::Colour IconColour{0.2745098f, 0.372549f, 0.4078432f, 1.0f};

    void Initialise(PlayerManager& playerManager, DataManager& dataManager, LevelUpStub::Factory& rowFactory,
                    LocalisationManager& localisationManager, XPBar& xpBar);

    // Refreshes, drops in and (re)starts the wait: a second drop in keeps the preview 10 s from then.
    void DropIn();
    void DropOut();
    void Refresh();

    int CurrentLevel() const { return _currentLevel; }

protected:
    void Awake() override { EnsureCreated(); }

private:
    void EnsureCreated();
    void AddRow(const char* caption, const char* iconID);
    Engine::Routine HideAfterWait();

    PlayerManager* _playerManager = nullptr;
    DataManager* _dataManager = nullptr;
    LevelUpStub::Factory* _rowFactory = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    Engine::Animator* _animator = nullptr;
    Engine::SceneObject* _iconParent = nullptr;
    Engine::Subscription _xpBarTapped;
    Engine::RoutineId _hideRoutine;
    int _currentLevel = 0;
    bool _created = false;
};

} // namespace Quillmere
