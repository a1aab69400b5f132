#pragma once
// The world record holder: the saved world held for the running game, read and written whole by the
// persistence and the error reports, and the record store of the registries: adding skips a record
// object already listed, removing takes the first occurrence out, and the lists are the live ones.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/AuxiliaryData.h"
#include "core/data/WorldInstance.h"
#include "core/ports/ICheatedTimeHolder.h"
#include "core/ports/IWorldRecordHolder.h"
#include "platform/IWorldManager.h"

namespace Quillmere {

class WorldManager : public Tarnwick::IWorldManager<QuillmerePublicData>,
                     public IWorldRecordHolder,
                     public ICheatedTimeHolder {
public:
    // The held record
    WorldInstance& GetWorldInstance() override { return _world; }
    const WorldInstance& GetWorldInstance() const override { return _world; }
    PlayerInstance& GetPlayerInstance() { return _world.PlayerInstance; }

    // Save information of the held record
    bool DataValid() const override { return _world.DataValid(); }
    void SetDataValid(bool valid) override { _world.SetDataValid(valid); }
    bool ResetStateOnLoad() const override { return _world.ShouldResetStateOnLoad(); }
    void SetResetStateOnLoad(bool value) override { _world.SetShouldResetStateOnLoad(value); }
    bool IsNewSave() const override { return _world.IsNewSave(); }
    void SetIsNewSave(bool value) override { _world.SetIsNewSave(value); }
    std::int64_t SaveVersion() const override { return _world.SaveVersion(); }
    void SetSaveVersion(std::int64_t version) override { _world.SetSaveVersion(version); }

    // Logs "Initializing world state" and replaces the held record by a default one.
    void InitialiseState() override;

    // Compact JSON of the held record; logs its length (the whole save would flood the log every 30 s).
    // Reading replaces the held record by the text's, keys missing from it taking their defaults; text
    // that is not a whole world (no save header or player record, a section null) leaves the held one
    // untouched and answers false with the reason.
    std::string ToJson() const override;
    bool FromJson(std::string_view jsonSave, std::string& error) override;

    QuillmerePublicData GetGameSpecificData() const override;

    // Record lists of the held world.
    void AddBirdInstance(std::shared_ptr<BirdInstance> bird) {
        _world.BirdInstances.AddInstance(std::move(bird));
    }
    std::shared_ptr<BirdInstance> RemoveBirdInstance(std::shared_ptr<BirdInstance> bird) {
        return _world.BirdInstances.RemoveInstance(std::move(bird));
    }
    std::vector<std::shared_ptr<BirdInstance>>& GetBirdInstances() { return _world.BirdInstances.Items; }
    void AddPlantInstance(std::shared_ptr<PlantInstance> plant) {
        _world.PlantInstances.AddInstance(std::move(plant));
    }
    std::shared_ptr<PlantInstance> RemovePlantInstance(std::shared_ptr<PlantInstance> plant) {
        return _world.PlantInstances.RemoveInstance(std::move(plant));
    }
    std::vector<std::shared_ptr<PlantInstance>>& GetPlantInstances() { return _world.PlantInstances.Items; }
    void AddFurnitureInstance(std::shared_ptr<FurnitureInstance> furniture) {
        _world.FurnitureInstances.AddInstance(std::move(furniture));
    }
    std::shared_ptr<FurnitureInstance> RemoveFurnitureInstance(std::shared_ptr<FurnitureInstance> furniture) {
        return _world.FurnitureInstances.RemoveInstance(std::move(furniture));
    }
    std::vector<std::shared_ptr<FurnitureInstance>>& GetFurnitureInstances() {
        return _world.FurnitureInstances.Items;
    }
    void AddReservation(std::shared_ptr<ReservationInstance> reservation) {
        _world.ReservationInstances.AddInstance(std::move(reservation));
    }
    std::shared_ptr<ReservationInstance> RemoveReservation(std::shared_ptr<ReservationInstance> reservation) {
        return _world.ReservationInstances.RemoveInstance(std::move(reservation));
    }
    std::vector<std::shared_ptr<ReservationInstance>>& GetReservations() {
        return _world.ReservationInstances.Items;
    }
    void AddBirdReview(std::shared_ptr<BirdReviewInstance> review) {
        _world.ReviewInstances.AddInstance(std::move(review));
    }
    std::shared_ptr<BirdReviewInstance> RemoveBirdReview(std::shared_ptr<BirdReviewInstance> review) {
        return _world.ReviewInstances.RemoveInstance(std::move(review));
    }
    std::vector<std::shared_ptr<BirdReviewInstance>>& GetBirdReviews() {
        return _world.ReviewInstances.Items;
    }
    void AddDeliveryInstance(std::shared_ptr<DeliveryInstance> delivery) {
        _world.DeliveryInstances.AddInstance(std::move(delivery));
    }
    std::shared_ptr<DeliveryInstance> RemoveDeliveryInstance(std::shared_ptr<DeliveryInstance> delivery) {
        return _world.DeliveryInstances.RemoveInstance(std::move(delivery));
    }
    std::vector<std::shared_ptr<DeliveryInstance>>& GetDeliveryInstances() {
        return _world.DeliveryInstances.Items;
    }
    void AddAccessorySetInstance(std::shared_ptr<AccessorySetInstance> set) {
        _world.AccessorySetInstances.AddInstance(std::move(set));
    }
    std::shared_ptr<AccessorySetInstance> RemoveAccessorySet(std::shared_ptr<AccessorySetInstance> set) {
        return _world.AccessorySetInstances.RemoveInstance(std::move(set));
    }
    std::vector<std::shared_ptr<AccessorySetInstance>>& GetAccessorySets() {
        return _world.AccessorySetInstances.Items;
    }

    // Whether the player's discovered list holds the id (case-sensitive).
    bool IsBirdDiscovered(std::string_view birdID) const;

    // The player's cheated seconds (the game clock's offset).
    std::int64_t GetCheatedTime() const override { return _world.PlayerInstance.TimeCheated; }
    void SetCheatedTime(std::int64_t seconds) override { _world.PlayerInstance.TimeCheated = seconds; }

private:
    WorldInstance _world;
};

} // namespace Quillmere
