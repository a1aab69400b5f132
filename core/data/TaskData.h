/*
 * Models tasks as a small class hierarchy for use in play and as one flat record for storage. Each
 * class sets its taskType on construction, and that value is what links the two forms:
 * ConvertToSupertask copies it out and ConvertToTaskData switches on it. Clone and
 * ConvertToSupertask are virtual, so code holding a TaskData pointer keeps the fields of the real
 * class.
 */
#pragma once
// Tasks in play (one class per kind) and SuperTask, the flat record that saves every kind.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/QuantityTuple.h"
#include "engine/io/JsonRecord.h"

namespace Quillmere {

// The value selects the class that ConvertToTaskData builds. A new kind needs a case there, or it
// comes back from its saved form as a plain TaskData.
enum class TaskType : std::int32_t {
    Basic = 0,
    Bird = 1,
    Item = 2,
    Plant = 3,
    Furniture = 4,
    Delivery = 5,
    Advertising = 6,
    Nest = 7,
    BirdAmenity = 8,
};

// Declared ahead because ConvertToSupertask returns it by value, while its definition must wait
// until TaskData is complete.
struct SuperTask;

struct TaskData {
    std::string taskID;
    std::string name;
    std::string desc;
    std::string guid; // a fresh GUID text at construction
    std::int32_t coolDown = 0;
    std::int32_t minQuantity = 3;
    std::int32_t maxQuantity = 10;
    std::int32_t quantity = 0;
    std::int32_t quantityComplete = 0;
    float magnitude = 0.0f;
    bool complete = false;
    std::vector<QuantityTuple> rewards;
    // Overwritten by the constructor of each task class below; a new SuperTask stays Basic until a
    // conversion or a load fills it.
    TaskType taskType = TaskType::Basic;

    TaskData();
    // Tasks are owned through std::unique_ptr<TaskData>, so deleting a derived one needs a virtual
    // destructor.
    virtual ~TaskData() = default;
    // With the copy operations declared there is no implicit move, so even a moved task has its
    // TaskData part copied and the source keeps its guid.
    TaskData(const TaskData&) = default;
    TaskData& operator=(const TaskData&) = default;

    // A member-wise copy of the same class.
    virtual std::unique_ptr<TaskData> Clone() const { return std::make_unique<TaskData>(*this); }
    // The flat saved form, keeping the guid.
    virtual SuperTask ConvertToSupertask() const;

    // The task classes below add no record lists of their own; their extra fields are listed only
    // in SuperTask.
    ROOSTEL_RECORD(TaskData, taskID, name, desc, guid, coolDown, minQuantity, maxQuantity, quantity,
                   quantityComplete, magnitude, complete, rewards, taskType)
};

struct BirdTask : TaskData {
    bool pluraliseBird = true;
    float VIBChance = 0.1f;
    std::string birdID;

    BirdTask() { taskType = TaskType::Bird; }
    // Each class overrides Clone with its own type; the inherited one would cut the copy down to
    // the base class and lose the added fields.
    std::unique_ptr<TaskData> Clone() const override { return std::make_unique<BirdTask>(*this); }
    SuperTask ConvertToSupertask() const override;
};

struct BirdAmenityTask : BirdTask {
    std::string amenityID;

    // Runs after BirdTask's constructor has set Bird and replaces it. Without this the saved form
    // would be rebuilt as a BirdTask and amenityID lost.
    BirdAmenityTask() { taskType = TaskType::BirdAmenity; }
    std::unique_ptr<TaskData> Clone() const override { return std::make_unique<BirdAmenityTask>(*this); }
    SuperTask ConvertToSupertask() const override;
};

struct ItemTask : TaskData {
    std::int32_t oldValue = 0;
    std::string itemID;

    ItemTask() { taskType = TaskType::Item; }
    std::unique_ptr<TaskData> Clone() const override { return std::make_unique<ItemTask>(*this); }
    SuperTask ConvertToSupertask() const override;
};

struct PlantTask : TaskData {
    std::string plantID;

    PlantTask() { taskType = TaskType::Plant; }
    std::unique_ptr<TaskData> Clone() const override { return std::make_unique<PlantTask>(*this); }
    SuperTask ConvertToSupertask() const override;
};

struct FurnitureTask : TaskData {
    std::string furnitureID;

    FurnitureTask() { taskType = TaskType::Furniture; }
    std::unique_ptr<TaskData> Clone() const override { return std::make_unique<FurnitureTask>(*this); }
    SuperTask ConvertToSupertask() const override;
};

struct DeliveryTask : TaskData {
    std::string deliveryID;

    DeliveryTask() { taskType = TaskType::Delivery; }
    std::unique_ptr<TaskData> Clone() const override { return std::make_unique<DeliveryTask>(*this); }
    SuperTask ConvertToSupertask() const override;
};

struct AdvertisingTask : TaskData {
    std::string advertisingID;

    AdvertisingTask() { taskType = TaskType::Advertising; }
    std::unique_ptr<TaskData> Clone() const override { return std::make_unique<AdvertisingTask>(*this); }
    SuperTask ConvertToSupertask() const override;
};

struct NestTask : TaskData {
    std::string nestID;

    NestTask() { taskType = TaskType::Nest; }
    std::unique_ptr<TaskData> Clone() const override { return std::make_unique<NestTask>(*this); }
    SuperTask ConvertToSupertask() const override;
};

// The saved form: the fields of every task class at once (own fields start false, 0 or "").
struct SuperTask : TaskData {
    // These defaults differ from BirdTask's true and 0.1: a Bird record in which they were never
    // set converts to a task with false and 0.
    bool pluraliseBird = false;
    float VIBChance = 0.0f;
    std::string birdID;
    std::int32_t oldValue = 0;
    std::string itemID;
    std::string plantID;
    std::string furnitureID;
    std::string deliveryID;
    std::string advertisingID;
    std::string nestID;
    std::string amenityID;

    // The copy stays flat; ConvertToTaskData is the way to get a task of the real class.
    std::unique_ptr<TaskData> Clone() const override { return std::make_unique<SuperTask>(*this); }
    // A task of the class named by taskType (Basic, and any value outside 1 to 8, a plain TaskData).
    std::unique_ptr<TaskData> ConvertToTaskData() const;

    // A field added to a task class also needs a member here, an entry in this list and a line in
    // both conversions, or it is lost between saving and loading.
    ROOSTEL_RECORD_DERIVED(SuperTask, TaskData, pluraliseBird, VIBChance, birdID, oldValue, itemID, plantID,
                           furnitureID, deliveryID, advertisingID, nestID, amenityID)
};

} // namespace Quillmere
