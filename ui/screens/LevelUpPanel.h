#pragma once
// The popup that celebrates a new player level: the level reached, what it unlocks in rows of four, its
// rewards and a burst of stars. Each rise pays its level's rewards at once and queues a popup of its
// own showing that level, so rises that come before a popup shows are each paid and shown once.

#include <tuple>

#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/runtime/Routine.h"
#include "ui/framework/LevelUpStub.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class DataManager;
class LocalisationManager;
class OverlayParticleManager;
class PlayerManager;
class TutorialInstructionManager;
class UIManager;

class LevelUpPanel : public PositionTransitionPanel {
public:
    static constexpr const char* LevelTextPath = "Panel/Display/LevelLabel/LevelBack/LevelText";
    static constexpr const char* FirstRowPath = "Panel/Display/BackingMask/RewardsInfo/Rewards";
    static constexpr const char* SecondRowPath = "Panel/Display/BackingMask/RewardsInfo/RewardsSecondLine";
    static constexpr const char* ThirdRowPath = "Panel/Display/BackingMask/RewardsInfo/RewardsThirdLine";
    static constexpr const char* RewardRowPath = "Panel/Display/BackingMask/NextInfo/CurrencyRewards";
    static constexpr const char* RewardTitlePath = "Panel/Display/BackingMask/CurrencyTitle";
    static constexpr const char* UnlockTitlePath = "Panel/Display/BackingMask/UnlocksTitle";
    static constexpr const char* CloseButtonPath = "CloseButton";
    static constexpr const char* PopUpID = "LevelUp";
    static constexpr int PopUpPriority = 1;
    static constexpr int EntriesPerRow = 4;
    static constexpr const char* ExcludedCampaign = "_A099";
    static constexpr Engine::Colour SlotIconColour{70.0f / 255.0f, 95.0f / 255.0f, 104.0f / 255.0f, 1.0f};

    // The base's collaborators, then the texts, the entry factory and the blockers.
    static auto InjectedFields() {
        return std::tuple_cat(TransitionPanel::InjectedFields(),
                              std::tuple{&LevelUpPanel::_localisationManager, &LevelUpPanel::_stubFactory,
                                         &LevelUpPanel::_blockers});
    }
    // Injected: listens to the player's level and to its own hiding for the life of the scene.
    void Initialise(PlayerManager& playerManager, AudioManager& audioManager, DataManager& dataManager,
                    UIManager& uiManager, TutorialInstructionManager& tutorialInstructionManager,
                    OverlayParticleManager& overlayParticleManager);

    // A level rise: pays the new level's rewards (none for a level without a row, with a warning), queues
    // its popup and sounds the sting at once.
    void ShowLevelUpDetails();
    // The queue entry of the level about to be queued: a new entry each time, showing that level.
    void ConfigurePopUpData() override;
    // The queue's show action: shows `level` with its unlocks and rewards, keeping the continuation.
    void ConfigurePanel(int level, std::function<void()> onCloseAction);
    void Hide() override;
    void HandleOnHiding();

    // The level the panel last showed; 0 before the first showing.
    int CurrentLevel() const { return _currentLevel; }

protected:
    // Finds the parts and binds the close control.
    void OnCreated() override;

private:
    void ClearRows();
    void AddEntry(const std::string& text, const std::string& spriteID, std::optional<Engine::Colour> colour);
    void ListUnlocks();
    void ListRewards(const std::vector<QuantityTuple>& rewards);
    Engine::Routine DoStarEffect();

    PlayerManager* _playerManager = nullptr;
    AudioManager* _sounds = nullptr;
    DataManager* _dataManager = nullptr;
    UIManager* _uiManager = nullptr;
    TutorialInstructionManager* _tutorialInstructionManager = nullptr;
    OverlayParticleManager* _overlayParticleManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    LevelUpStub::Factory* _stubFactory = nullptr;
    BlockerManager* _blockers = nullptr;
    Engine::Text* _levelText = nullptr;
    Engine::Transform* _rows[3] = {nullptr, nullptr, nullptr};
    Engine::Transform* _rewardRow = nullptr;
    Engine::Text* _rewardTitle = nullptr;
    Engine::Text* _unlockTitle = nullptr;
    Engine::Subscription _levelChanged, _hiding, _close;
    int _currentLevel = 0;
    int _entries = 0;      // of the unlock list being built
    int _levelToQueue = 0; // the level of the next queue entry
};

} // namespace Quillmere
