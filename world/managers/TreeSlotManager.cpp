/*
 * Pairs the tree slots found in the scene with the slot data, then shows, hides or unlocks them by
 * the player's level. The ordered start does the pairing first and the lock state second, because
 * the lock rules read the data attached to each slot. Later level changes run only the second step
 * again. Slot events are passed on through this manager, so listeners need not know the single
 * slots.
 */
#include "world/managers/TreeSlotManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/DataManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneManager.h"
#include "world/entities/TreeSlotEntity.h"

namespace Quillmere {

void TreeSlotManager::Initialise(DataManager& dataManager, WorldManager&, PlayerManager& playerManager,
                                 PrioritizedStartManager& startManager, Engine::SceneManager& sceneManager) {
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _sceneManager = &sceneManager;
    // A level change before the ordered start does no harm: _slots is still empty and the pass has
    // nothing to walk.
    _playerManager->OnLevelChanged.Subscribe([this] { SetSlotsLockState(); });
    startManager.RegisterForInitWithPriority(*this, StartOrder::SoFirst);
}

Engine::Routine TreeSlotManager::DoPrioritizedStart() {
    SetupTreeSlots();
    SetSlotsLockState();
    return {};
}

void TreeSlotManager::SetupTreeSlots() {
    SetupTreeSlots(_sceneManager->FindComponentsInAllScenes<TreeSlotEntity>(true));
}

// Meant to run once, since a second call would list the slots and subscribe to them again.
void TreeSlotManager::SetupTreeSlots(std::vector<TreeSlotEntity*> slots) {
    std::vector<TreeSlotData> remaining = _dataManager->GetTreeSlotData();
    // Sorting makes the pairing independent of the order in which the scene returns its slots. Of
    // two slots of one type, the lower TreeSlotID gets the first data row of that type.
    std::stable_sort(slots.begin(), slots.end(), [](const TreeSlotEntity* a, const TreeSlotEntity* b) {
        return a->TreeSlotID < b->TreeSlotID;
    });
    for (TreeSlotEntity* slot : slots) {
        _slots.push_back(slot);
        slot->OnPaidToUnlock.Subscribe([this](TreeSlotEntity& s) { OnPaidToUnlockSlot.Raise(s); });
        slot->OnTapped.Subscribe([this](TreeSlotEntity& s) { OnTapped.Raise(s); });
        auto it = std::find_if(remaining.begin(), remaining.end(),
                               [&](const TreeSlotData& data) { return data.SlotType == slot->Type; });
        if (it != remaining.end()) {
            slot->SetData(*it);
            // A row serves one slot only. What is left at the end has found no slot, so three rows
            // for two slots of a type throw below, just as two rows for three slots throw here,
            // except for Reception.
            remaining.erase(it);
        } else if (slot->Type != TreeSlotType::Reception) {
            throw std::runtime_error("Tree slot defined in world but there is no data to attach to it (not "
                                     "enough data points defined).");
        }
    }
    if (!remaining.empty()) {
        throw std::runtime_error(
            "Excess tree slot data defined but there are no tree slots in the world for the "
            "data to be attached to.");
    }
}

void TreeSlotManager::SetSlotsLockState() {
    const float level = _playerManager->CurrentLevel();
    const auto& unlocked = _playerManager->GetUnlockedTreeSlots();
    for (TreeSlotEntity* slot : _slots) {
        const TreeSlotData* data = slot->Data();
        // A Reception slot may have been left without data, and then no lock rule applies to it.
        if (!data) continue;
        slot->Show();
        const bool blocked = (!AmenitiesUnlocked && data->SlotType == TreeSlotType::Amenity) ||
                             (!SecondTreeSlotUnlocked && data->id == SecondTreeSlotID);
        const bool listed = std::find(unlocked.begin(), unlocked.end(), data->id) != unlocked.end();
        // A block outweighs everything else, even a slot listed as unlocked. Otherwise a slot with
        // UnlockLevel 4 stays hidden at level 3 unless its id is listed, and unlocks at level 4.
        if (blocked || (!listed && level < static_cast<float>(data->UnlockLevel))) {
            slot->Hide();
        } else {
            slot->Unlock();
        }
    }
}

void TreeSlotManager::ShowLockedSlots(bool show) {
    for (TreeSlotEntity* slot : _slots) {
        if (!slot->IsLocked() || slot->IsHidden()) continue;
        if (show) {
            slot->Show();
        } else {
            slot->Hide();
        }
    }
}

TreeSlotEntity* TreeSlotManager::GetTreeSlotEntityByID(std::string_view treeSlotID) const {
    TreeSlotEntity* found = nullptr;
    for (TreeSlotEntity* slot : _slots) {
        if (!slot->Data() || slot->Data()->id != treeSlotID) continue;
        // The walk goes on after a match so that a duplicate id is noticed instead of the first
        // slot winning; an unknown id gives null.
        if (found) throw std::runtime_error("Two tree slots carry the id " + std::string(treeSlotID));
        found = slot;
    }
    return found;
}

} // namespace Quillmere
