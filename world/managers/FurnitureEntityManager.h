#pragma once
// The live furniture of the tree: rebuilt from the save at start, created when the player places it,
// destroyed on request, kept in step with the world's furniture records, and its events relayed.

#include <string>
#include <string_view>
#include <vector>

#include "core/services/IStartable.h"
#include "engine/base/Event.h"

namespace Quillmere {

class AmenityEntity;
class DataManager;
class FurnitureEntity;
class IDestroyable;
class ObjectCreationManager;
class PrioritizedStartManager;
class TreeSlotEntity;
class WorldManager;

class FurnitureEntityManager : public IStartable {
public:
    Engine::Event<AmenityEntity&> OnAmenityCleaned;
    Engine::Event<FurnitureEntity&> OnFurnitureCreated;
    Engine::Event<FurnitureEntity&> OnFurnitureRemoving; // before the record leaves the world
    Engine::Event<FurnitureEntity&> OnNestRegainedCharges;

    // Injected: registers for the ordered start after the tree slots are paired.
    void Initialize(DataManager& dataManager, WorldManager& worldManager,
                    ObjectCreationManager& objectCreationManager, PrioritizedStartManager& startManager);

    // Rebuilds every saved piece in record order; a record whose slot or definition is missing is
    // skipped with a warning and kept in the save.
    Engine::Routine DoPrioritizedStart() override;

    FurnitureEntity* CreateFurnitureInWorldFromDataID(const std::string& dataID, TreeSlotEntity& slot);
    void AddFurniture(FurnitureEntity& piece);
    void RemoveFurnitureFromWorld(std::string_view instanceID);
    void RemoveUnoccupiedFurnitureFromWorld(std::string_view dataID, int count);

    const std::vector<FurnitureEntity*>& GetFurniture() const { return _furniture; }
    FurnitureEntity* GetFurniture(std::string_view instanceID) const;
    int GetUnoccupiedFurnitureCount(std::string_view dataID) const;
    bool IsNestAvailable() const;
    bool AnyAttachPoints(std::string_view dataID) const;
    bool AnyFurniture(std::string_view dataID) const;
    bool AnyAmenity(std::string_view dataID) const;
    bool AnyNest(std::string_view dataID) const;

private:
    void HandleOnDestroying(IDestroyable& destroyed);

    DataManager* _dataManager = nullptr;
    WorldManager* _worldManager = nullptr;
    ObjectCreationManager* _objectCreationManager = nullptr;
    struct Registered {
        FurnitureEntity* piece;
        std::vector<Engine::EventToken> tokens; // destroying, charges regained, cleaned
    };
    std::vector<FurnitureEntity*> _furniture; // registration order
    std::vector<Registered> _subscriptions;
};

} // namespace Quillmere
