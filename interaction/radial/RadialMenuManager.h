// Least form: no menu opens; each builder logs its name and its target's object, and the removal actions
// act. The menus, their stack and their buttons come later, completing it in place.
#pragma once
// Opens the radial menus around tapped world objects.

#include <string>

#include "core/data/QuantityTuple.h"
#include "engine/base/Event.h"

namespace Quillmere {

class BirdEntity;
class FurnitureEntity;
class FurnitureEntityManager;
class PlantEntity;
class PlayerManager;
class RadialMenu;
class TreeSlotEntity;

class RadialMenuManager {
public:
    // When the first menu of a stack opens and when the last one closes.
    Engine::Event<RadialMenu&> OnOpened;
    Engine::Event<RadialMenu&> OnClosed;

    // Injected.
    void Initialise(FurnitureEntityManager& furnitureEntityManager, PlayerManager& playerManager);

    // The open radial menu on top of the menu stack; none while no menu is open.
    RadialMenu* CurrentMenu() const { return nullptr; }

    void CreateOrSkipBirdAndFurnitureSelectionMenu(FurnitureEntity& furniture);
    void CreateOrSkipBirdSelectionMenu(FurnitureEntity& furniture);
    void CreateAmenityRadialMenu(TreeSlotEntity& slot);
    void CreateNestRadialMenu(TreeSlotEntity& slot, bool flag);
    void CreatePlantRadialMenu(TreeSlotEntity& slot);
    void CreateReceptionMenu(TreeSlotEntity& slot);
    void CreateUnlockRadialMenu(TreeSlotEntity& slot);
    // A guest's menus: the one serving its wanted item, the step button (sleep, wake or check-out), and
    // the hurry menu of a busy guest or a growing plant. The item is logged after the guest.
    void CreateBirdHappinessMenu(BirdEntity& bird, const QuantityTuple& happinessItem);
    void CreateBirdSleepMenu(BirdEntity& bird, TreeSlotEntity* slot);
    void CreateHurryRadialMenu(BirdEntity& bird);
    void CreateHurryRadialMenu(PlantEntity& plant);
    // The empty menu on a guest just checked in.
    void CreateCloseMenu(BirdEntity& bird);

    // Removal from the world; an amenity goes back to the inventory first.
    void HandleOnRemoveNest(FurnitureEntity& nest);
    void HandleOnRemoveAmenity(FurnitureEntity& amenity);

private:
    // "CreatePlantRadialMenu PlantSlot1"
    static void LogBuilder(const std::string& builder, const std::string& target);

    FurnitureEntityManager* _furnitureEntityManager = nullptr;
    PlayerManager* _playerManager = nullptr;
};

} // namespace Quillmere
