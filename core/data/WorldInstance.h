/*
 * Gathers the whole saved game into one record, so that saving or loading WorldInstance covers the
 * header, the player, the tree and the object lists together. The header carries the flags and
 * version that describe the save itself, and WorldInstance forwards to them so callers need not
 * reach into it. The object lists share one provider template and differ in the instance type they
 * hold.
 */
#pragma once
// The saved world: the save header, the player, the tree and the seven lists of world objects.

#include <cstdint>
#include <string>

#include "core/data/ItemInstanceProvider.h"
#include "core/data/PlayerInstance.h"
#include "core/data/WorldObjectInstances.h"

namespace Quillmere {

struct SaveInformationInstance {
    // Only the starting value of SaveVersion; being static, it is not part of the record. A
    // default header therefore says version 3 until a load or SetSaveVersion changes it.
    static constexpr std::int64_t NEW_GAME_SAVE_VERSION = 3;

    bool ShouldResetStateOnLoad = false;
    bool DataValid = true;
    std::int64_t SaveVersion = NEW_GAME_SAVE_VERSION;
    bool IsNewSave = true;

    ROOSTEL_RECORD(SaveInformationInstance, ShouldResetStateOnLoad, DataValid, SaveVersion, IsNewSave)
};

// The name alone is enough, as the constructor below takes a reference and never looks inside.
struct GameTreeData;

struct GameTreeInstance {
    std::string DataID = "003";

    GameTreeInstance() = default;
    // The definition is ignored: every tree is "003".
    explicit GameTreeInstance(const GameTreeData&) {}

    ROOSTEL_RECORD(GameTreeInstance, DataID)
};

// Each list is a struct of its own rather than an alias, which makes it a distinct type that can
// be declared ahead by name.
struct BirdInstanceProvider : ItemInstanceProvider<BirdInstance> {};
struct FurnitureInstanceProvider : ItemInstanceProvider<FurnitureInstance> {};
struct PlantInstanceProvider : ItemInstanceProvider<PlantInstance> {};
struct ReservationInstanceProvider : ItemInstanceProvider<ReservationInstance> {};
struct ReviewInstanceProvider : ItemInstanceProvider<BirdReviewInstance> {};
struct DeliveryInstanceProvider : ItemInstanceProvider<DeliveryInstance> {};
struct AccessorySetInstanceProvider : ItemInstanceProvider<AccessorySetInstance> {};

struct WorldInstance {
    // The first three members are named after their types, so the types are written with the
    // namespace; inside this class the bare name means the member.
    Quillmere::SaveInformationInstance SaveInformationInstance;
    Quillmere::PlayerInstance PlayerInstance;
    Quillmere::GameTreeInstance GameTreeInstance;
    BirdInstanceProvider BirdInstances;
    FurnitureInstanceProvider FurnitureInstances;
    PlantInstanceProvider PlantInstances;
    ReservationInstanceProvider ReservationInstances;
    ReviewInstanceProvider ReviewInstances;
    DeliveryInstanceProvider DeliveryInstances;
    AccessorySetInstanceProvider AccessorySetInstances;

    // The save header's flags.
    bool IsNewSave() const { return SaveInformationInstance.IsNewSave; }
    // The setters change only the header in memory; nothing is written to disk here.
    void SetIsNewSave(bool value) { SaveInformationInstance.IsNewSave = value; }
    bool DataValid() const { return SaveInformationInstance.DataValid; }
    void SetDataValid(bool value) { SaveInformationInstance.DataValid = value; }
    bool ShouldResetStateOnLoad() const { return SaveInformationInstance.ShouldResetStateOnLoad; }
    void SetShouldResetStateOnLoad(bool value) { SaveInformationInstance.ShouldResetStateOnLoad = value; }
    std::int64_t SaveVersion() const { return SaveInformationInstance.SaveVersion; }
    void SetSaveVersion(std::int64_t value) { SaveInformationInstance.SaveVersion = value; }

    // A new list must be entered here too, or it is left out of the record.
    ROOSTEL_RECORD(WorldInstance, SaveInformationInstance, PlayerInstance, GameTreeInstance, BirdInstances,
                   FurnitureInstances, PlantInstances, ReservationInstances, ReviewInstances,
                   DeliveryInstances, AccessorySetInstances)
};

} // namespace Quillmere
