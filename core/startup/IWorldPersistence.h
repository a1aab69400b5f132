#pragma once
// What the start-up and the main scene need of the world persistence of the platform client: load,
// save, the account's game record, the save loop and the save upgrades.

#include <cstdint>
#include <functional>

namespace Quillmere {

class IWorldPersistence {
public:
    using Action = std::function<void()>;
    virtual ~IWorldPersistence() = default;

    virtual void LoadGame(Action onLoaded) = 0;
    virtual void SaveGame(Action onSaved) = 0;
    virtual void SaveUserGame() = 0; // the account's game record (privacy acceptance) to the server
    // `upgrade` runs when a save of that version is loaded.
    virtual void AddUpgradeSaveFunction(std::int32_t version, Action upgrade) = 0;
};

} // namespace Quillmere
