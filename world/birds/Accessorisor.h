#pragma once
// The accessories one wearer has on, at most one of each type, each hung on a bone of the wearer's
// rig; the wearer's choice can be saved in the world as its accessory set.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/GuestContentData.h"
#include "core/data/WorldObjectInstances.h"
#include "engine/scene/Component.h"

namespace Engine {
class SceneObject;
}

namespace Quillmere {

class AccessoriesManager;
class DataManager;
class WorldManager;

class Accessorisor : public Engine::Component {
public:
    std::string Model; // the wearer's rig, as the attachments name it
    std::string WearerID;

    void Initialize(AccessoriesManager& accessoriesManager, DataManager& dataManager,
                    WorldManager& worldManager);

    std::vector<const AccessoryData*> CurrentAccessories() const;

    // Puts the accessory on its bone in place of any worn one of its type. Throws std::invalid_argument
    // without a Model. Without a template, a definition, an attachment for Model or that bone: a
    // warning, and nothing changes. `serialize` is not used: only SerializeAccessories saves.
    void ApplyAccessory(const std::string& accessoryID, bool serialize);
    // False when it is not worn; else its object goes.
    bool RemoveAccessory(const AccessoryData& accessory);
    bool RemoveAccessory(std::string_view accessoryID);

    // Writes the worn set into the world, adding the wearer's record the first time. Throws
    // std::invalid_argument without a WearerID.
    void SerializeAccessories();
    void DeserializeAccessories(std::shared_ptr<AccessorySetInstance> instance);

    // The bone of that name from the rig's bone finder (the long tail's prefix left out); null if none.
    Engine::SceneObject* GetBone(const std::string& name) const;

private:
    AccessoriesManager* _accessoriesManager = nullptr;
    DataManager* _dataManager = nullptr;
    WorldManager* _worldManager = nullptr;
    std::shared_ptr<AccessorySetInstance> _accessorySetInstance;
    std::vector<std::pair<const AccessoryData*, Engine::SceneObject*>> _accessories; // in the order put on
};

} // namespace Quillmere
