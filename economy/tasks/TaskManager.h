#pragma once
// The player's three tasks: the catalogue they are made from (16 templates, then 7 fixed first tasks
// once per player), filling the slots, giving a new task its subject, target, texts and reward, the
// progress counted from the world's events from the first filling on, and the claim.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DataEnums.h"
#include "core/data/TaskData.h"
#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "engine/di/Optional.h"

namespace Tarnwick {
class VideoPlayer;
class VideoEventArgs;
} // namespace Tarnwick

namespace Quillmere::Managers {
class AdvertisingManager;
class DeliveryManager;
} // namespace Quillmere::Managers

namespace Quillmere {

class BirdEntity;
class BirdEntityManager;
class DataManager;
class DebrisSlotEntity;
class EventSpawnManager;
class FurnitureEntity;
class FurnitureEntityManager;
class ItemPoolManager;
class LocalisationManager;
class PhotoCameraMenu;
class PlayerManager;
class PrioritizedStartManager;
class ReservationManager;
class TreeSlotManager;

class TaskManager : public IStartable {
public:
    using Tasks = std::vector<std::unique_ptr<TaskData>>;

    static constexpr const char* TextHighlightColor = "#D66D35";
    static constexpr const char* QuantityKey = "[quantityKey]";
    static constexpr const char* ItemNameKey = "[itemNameKey]";
    static constexpr const char* BirdNameKey = "[birdNameKey]";
    static constexpr std::int32_t BakedTaskCount = 7;

    // Injected: registers for the ordered start. Nothing counts until the first filling.
    void Initialise(DataManager& dataManager, PrioritizedStartManager& startManager,
                    PlayerManager& playerManager, BirdEntityManager& birdEntityManager,
                    TreeSlotManager& treeSlotManager, PhotoCameraMenu& photoCameraMenu,
                    ReservationManager& reservationManager, EventSpawnManager& eventSpawnManager,
                    Engine::Optional<Tarnwick::VideoPlayer> videoPlayer,
                    FurnitureEntityManager& furnitureEntityManager,
                    Managers::DeliveryManager& deliveryManager,
                    Managers::AdvertisingManager& advertisingManager,
                    LocalisationManager& localisationManager, ItemPoolManager& itemPoolManager);

    // Builds the templates and the decorated fixed tasks; subscribes nothing.
    Engine::Routine DoPrioritizedStart() override;

    // Filling. Keeps the stored tasks (texts rebuilt) and makes new ones for the empty slots: the fixed
    // tasks in order while fewer than 7 were ever made, then random templates. A template that cannot
    // be made is replaced by the others in random order; a slot stays empty (warned) only when none can.
    // Then recounts from the world and subscribes the listeners afresh. With `once`, only the first
    // call of the scene does anything.
    void InitialiseCurrentTasks(bool once);
    // Whether the tasks have been filled in this run (and their progress is being counted).
    bool CurrentTasksInitialised() const { return _initialised; }
    // Removes every stored task with this guid.
    void HandleTaskClaimed(const std::string& oldGuid);

    // Making a task: texts, quantity, subject and reward; none when it has no possible subject.
    std::unique_ptr<TaskData> DecorateTask(std::unique_ptr<TaskData> newTask);
    // The first template with the id; a blank task when none has it.
    const TaskData& GetGenericTaskForID(std::string_view id) const;
    const Tasks& GenericTasks() const { return _genericTasks; }
    const Tasks& BakedTasks() const { return _bakedTasks; }
    // Every occurrence of `key` highlighted as `value`.
    static std::string ReplaceKeyWithValue(std::string desc, std::string_view key, std::string_view value);
    // The word as it is: task texts carry their own plurals.
    static std::string PluraliseWord(std::string word) { return word; }
    // Unlocked tree slots of the type.
    std::int32_t GetMaxNumberOfSlotType(TreeSlotType slotType) const;
    // The species a bird task may name at the player's level: those of the unlocked campaigns other than
    // the tutorial's, in campaign order; for an amenity task only species with an amenity step.
    std::vector<std::string> ValidSpecies(bool withAmenity) const;

    // Progress.
    void CheckTasksInProgress();
    // Completion is final: a complete task keeps its progress at the target.
    static void CheckFlagAnythingComplete(Tasks& tasks);
    // A VIP task fits only its VIP; a species task any guest of the species, VIPs included.
    bool DoesBirdFitTask(const BirdEntity& bird, const BirdTask& task) const;
    // A task without a reward gets one worth its subject's value times its quantity and magnitude.
    void AddRewardToTask(TaskData& task);

    // Event handlers, public so that the world's events can be replayed in tests.
    void OnBirdCheckIn(BirdEntity& bird);
    void OnBirdCheckOut(BirdEntity& bird);
    void OnFeedResult(BirdEntity& bird, bool fed);
    void OnBirdVisitAmenity(BirdEntity& bird, bool visited);
    void OnPhotoTaken(const std::vector<BirdEntity*>& birds);
    void OnVideoWatched(const Tarnwick::VideoEventArgs& args);
    void OnAddedOrRemovedItems();
    void OnNestCleaned(FurnitureEntity& furniture);
    void OnFurniturePlaced(FurnitureEntity& furniture, bool removing);
    void OnReservationsModified();
    void OnDebrisHarvested();
    void OnDeliveryPurchased(const std::string& deliveryID);
    void OnAdvertisingPurchased(const std::string& advertisingID);

    Engine::Event<const Tasks&> onTaskComplete;
    Engine::Event<const Tasks&> onTaskClaimed;
    Engine::Event<const Tasks&> onLoadComplete;

private:
    void BuildTemplates();
    std::unique_ptr<TaskData> CreateTask();
    // The decorated task; the task as it was when it can no longer be decorated.
    std::unique_ptr<TaskData> DecorateOrKeep(std::unique_ptr<TaskData> task);
    void LocaliseTask(TaskData& task) const;
    void AddQuantityToTask(TaskData& task) const;
    bool AddSubjectToTask(TaskData& task);
    void AddItemToItemTask(ItemTask& task);
    void AddSpeciesToBirdTask(BirdTask& task);
    void AddPlantToPlantTask(PlantTask& task);
    void AddFurnitureToTask(FurnitureTask& task);
    bool AddDeliveryToTask(DeliveryTask& task);
    bool AddAdvertisingToTask(AdvertisingTask& task);
    void AddNestToTask(NestTask& task);
    bool AddAmenityToTask(BirdAmenityTask& task);
    // The localised name of a record's name key, highlighted in place of `key`.
    void NameSubject(TaskData& task, std::string_view key, const std::string& nameKey) const;
    std::string SpeciesOf(std::string_view birdID) const;
    // The value of a subject's market record; 0 (warned) without one.
    std::int32_t MarketValue(std::string_view id) const;
    std::int32_t UnitValue(const TaskData& task) const;

    // Every handler: read the stored tasks, update, check completion, store.
    template <class Update> void UpdateTasks(Update update);
    std::int32_t CountGuests(const TaskData& task, const BirdEntity* leaving) const;
    // "task04" and "task07": the guests staying, `leaving` left out.
    void RecountGuests(TaskData& task, const BirdEntity* leaving) const;
    // "task13": the pieces of the kind standing, `removing` left out.
    std::int32_t CountFurniture(std::string_view furnitureID, const FurnitureEntity* removing) const;
    void AddListenersToEventsForTasks();
    void RemoveListenersToEventsForTasks();
    void AddListenersToBird(BirdEntity& bird);
    void RemoveListenersFromBird(BirdEntity& bird);

    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    BirdEntityManager* _birdEntityManager = nullptr;
    TreeSlotManager* _treeSlotManager = nullptr;
    PhotoCameraMenu* _photoCameraMenu = nullptr;
    ReservationManager* _reservationManager = nullptr;
    EventSpawnManager* _eventSpawnManager = nullptr;
    Managers::DeliveryManager* _deliveryManager = nullptr;
    Managers::AdvertisingManager* _advertisingManager = nullptr;
    Tarnwick::VideoPlayer* _videoPlayer = nullptr; // none while the game has no rewarded videos
    FurnitureEntityManager* _furnitureEntityManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    ItemPoolManager* _itemPoolManager = nullptr;

    Tasks _genericTasks;
    Tasks _bakedTasks;
    TaskData _blankTask;
    bool _initialised = false;
    std::vector<Engine::Subscription> _listeners;
    std::map<const BirdEntity*, std::vector<Engine::Subscription>> _birdListeners;
};

} // namespace Quillmere
