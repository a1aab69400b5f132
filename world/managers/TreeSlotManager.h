#pragma once
// Pairs the tree's slots with their definitions at the main scene's start, decides for every slot
// whether it is hidden or unlocked (at start, on every level change and when the tutorial opens parts of
// the tree), finds slots by definition id and relays the slots' tap and unlock events.

#include <string_view>
#include <vector>

#include "core/services/IStartable.h"
#include "engine/base/Event.h"

namespace Engine {
class SceneManager;
}

namespace Quillmere {

class DataManager;
class PlayerManager;
class PrioritizedStartManager;
class TreeSlotEntity;
class WorldManager;

class TreeSlotManager : public IStartable {
public:
    static constexpr const char* SecondTreeSlotID = "_T002";

    Engine::Event<TreeSlotEntity&> OnPaidToUnlockSlot;
    Engine::Event<TreeSlotEntity&> OnTapped;

    // Tutorial gates, false at each scene start; setting one does not re-run the lock pass.
    bool AmenitiesUnlocked = false;
    bool SecondTreeSlotUnlocked = false;

    // Injected: the lock pass follows the player's level changes; registers for the ordered start first.
    void Initialise(DataManager& dataManager, WorldManager& worldManager, PlayerManager& playerManager,
                    PrioritizedStartManager& startManager, Engine::SceneManager& sceneManager);

    Engine::Routine DoPrioritizedStart() override;

    // Gives the n-th slot of a kind (in TreeSlotID order) the n-th definition of that kind; too few or
    // excess definitions throw std::runtime_error with their fixed messages.
    void SetupTreeSlots();
    void SetupTreeSlots(std::vector<TreeSlotEntity*> slots);
    // Every slot with a definition ends shown and unlocked, or hidden.
    void SetSlotsLockState();
    void ShowLockedSlots(bool show);

    // The slot whose definition has the id, none when no slot has it; two such slots throw.
    TreeSlotEntity* GetTreeSlotEntityByID(std::string_view treeSlotID) const;
    const std::vector<TreeSlotEntity*>& GetSlots() const { return _slots; }

private:
    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    Engine::SceneManager* _sceneManager = nullptr;
    std::vector<TreeSlotEntity*> _slots; // owned by the tree; they go with the scene, as this manager does
};

} // namespace Quillmere
